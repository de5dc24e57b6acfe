#pragma once
// The results of one table visit, newest first. It is not saved: a new visit starts empty.

#include "Classes/Roulette/Rules/RouletteConfig.h"

#include <cstddef>
#include <vector>

class RouletteHistory {
public:
    struct HistoryItem {
        int number;
        RouletteConfig::NumberColor color;
        bool operator==(const HistoryItem&) const = default;
    };

    void add(int number);
    const std::vector<HistoryItem>& items() const { return items_; }

    // How many of the newest results the history column shows: labels are stacked from the top while
    // the next one still fits, and the first is always shown.
    size_t visibleCount(float columnHeight, float labelHeight) const;

private:
    std::vector<HistoryItem> items_;
};
