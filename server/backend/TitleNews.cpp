/*
 * Answers the GetTitleNews request from a constant array, without reading a database. The handler
 * registered by addOperations writes the News array straight into the call's writer, taking items
 * from the front, so the order of the array is the order of the answer.
 */
#include "server/backend/TitleNews.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

namespace backend {

namespace {

// Caps what a request may ask for, however many items the array grows to.
constexpr size_t countLimit = 100;

struct NewsItem {
    std::string_view id;
    int64_t timestamp;
    std::string_view title;
    std::string_view author;
    std::string_view text;
};

// Newest first; ids never change, since the game keeps a read mark per id.
constexpr std::array news{
    NewsItem{"N0003", 1767225600, "Monthly tournaments are open", "The Brassmarigol team",
             "Play the slots for a month-long race; the top three share the pool."},
    NewsItem{"N0002", 1764547200, "Big Two tables", "The Brassmarigol team",
             "Sit down with three friends for Capsa in the card room."},
    NewsItem{"N0001", 1761955200, "Welcome to Brassmarigol", "The Brassmarigol team",
             "Spin, bet and collect your daily wheel. Good luck at the tables!"},
};

} // namespace

void TitleNews::addOperations(OperationTable& table) {
    table["GetTitleNews"] = {
        true, [](Call& call) {
            // Without a Count the answer holds up to 10 items, and a Count of 0 gives an empty
            // array. With three items in the list, 2 yields N0003 and N0002, and 50 yields all
            // three.
            const auto count = static_cast<size_t>(
                optionalInteger(call.request, "Count", 0, std::numeric_limits<int32_t>::max()).value_or(10));
            JsonWriter& out = call.out;
            out.Key("News");
            out.StartArray();
            for (size_t i = 0; i < news.size() && i < std::min(count, countLimit); ++i) {
                const NewsItem& item = news[i];
                // The body is JSON text of its own, as the game parses it.
                rapidjson::StringBuffer bodyText;
                // Buffer and writer are new for each item, so no body carries over text from the
                // one before.
                JsonWriter body(bodyText);
                body.StartObject();
                body.Key("author");
                writeString(body, item.author);
                body.Key("text");
                writeString(body, item.text);
                body.EndObject();
                out.StartObject();
                out.Key("NewsId");
                writeString(out, item.id);
                out.Key("Title");
                writeString(out, item.title);
                out.Key("Timestamp");
                out.Int64(item.timestamp);
                out.Key("Body");
                // Written as a string, not as a nested object: the outer writer escapes the body's
                // quotes.
                out.String(bodyText.GetString());
                out.EndObject();
            }
            out.EndArray();
        }};
}

} // namespace backend
