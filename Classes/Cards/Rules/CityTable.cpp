/*
 * Holds the per-city tables, which share one index, and derives a table's chips as a window
 * sliding along the bet values.
 */
#include "Classes/Cards/Rules/CityTable.h"

const std::array<std::string, CityTable::CityCount> CityTable::Themes = {"city1", "city2", "city3", "city4",
                                                                         "city5", "city6", "city7", "city8"};

const std::array<int32_t, CityTable::CityCount> CityTable::ThemeRequirements = {1, 4, 7, 10, 13, 16, 19, 22};

const std::array<int32_t, 11> CityTable::BetValues = {100,   200,   500,   1000,   2000,  5000,
                                                      10000, 20000, 50000, 100000, 200000};

int32_t CityTable::themeNameToChapter(std::string_view name) {
    for (size_t i = 0; i < Themes.size(); ++i) {
        if (Themes[i] == name) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return 1;
}

std::vector<int32_t> CityTable::chipValues(int32_t chapter) {
    std::vector<int32_t> chips;
    for (size_t i = 0; i < ChipsPerTable; ++i) {
        // Chapter 1 offers 100 to 1000; chapter 8 takes indexes 7 to 10, 20000 to 200000, which
        // uses up the list. A chapter outside that range gets fewer chips or none, as indexes off
        // the list are skipped.
        const int64_t index = int64_t{chapter} - 1 + static_cast<int64_t>(i);
        if (index >= 0 && index < static_cast<int64_t>(BetValues.size())) {
            chips.push_back(BetValues[static_cast<size_t>(index)]);
        }
    }
    return chips;
}
