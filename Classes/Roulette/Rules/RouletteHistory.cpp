/*
 * Keeps results newest first and counts how many labels fit the column.
 */
#include "Classes/Roulette/Rules/RouletteHistory.h"

void RouletteHistory::add(int number) {
    items_.insert(items_.begin(), HistoryItem{number, RouletteConfig::getNumberColor(number)});
}

size_t RouletteHistory::visibleCount(float columnHeight, float labelHeight) const {
    size_t shown = 0;
    float y = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        ++shown;
        y += labelHeight;
        // Column 100, label 30: after three labels, 120 would overflow, so three show.
        if (columnHeight < y + labelHeight) {
            break;
        }
    }
    return shown;
}
