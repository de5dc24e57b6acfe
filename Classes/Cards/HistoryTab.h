#pragma once
// The history tab of the baccarat and casino war tables: a strip at the right edge that slides
// out on a tap and shows the results of the table's rounds as a column of letters, newest at the
// top, each result in its own lane (left, middle or right) and colour.

#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"

#include <functional>
#include <vector>

class HistoryTab {
public:
    static constexpr float Peek = 35;
    static constexpr float TabY = 400;
    static constexpr engine::Size ColumnSize{65, 490};
    static constexpr engine::Vec2 ColumnAt{47, 17};
    static constexpr float SlideSeconds = 0.25f;
    static constexpr float TextSize = 30;

    // One result as the column shows it.
    struct Entry {
        const char* text = "";
        engine::Color4B colour;
        engine::TextAlign lane = engine::TextAlign::Center;
    };

    // Builds the tab on the table; the handle named "history" reports to the listener.
    void build(engine::Node& table, std::function<void(engine::Button*, engine::ButtonEvent)> listener);
    // Slides the tab out or back in; the handle stays off while it moves.
    void toggle();
    // Lays the column out again, newest first, as many as fit.
    void rebuild(const std::vector<Entry>& entries);

    bool isOpen() const { return open_; }
    engine::Node* column() const { return column_; }

private:
    engine::Picture* tab_ = nullptr;
    engine::Button* handle_ = nullptr;
    engine::Node* column_ = nullptr;
    bool open_ = false;
};
