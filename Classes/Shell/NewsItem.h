#pragma once
// One title-news item as the news rows and the message dialog read it; the backend's loader
// fills these from its own records.

#include <cstdint>
#include <string>

struct NewsItem {
    uint32_t timestamp = 0;
    // Every item the backend loads is an announcement.
    bool isMessage = false;
    std::string newsId;
    std::string title;
    std::string text;
    std::string author;
};
