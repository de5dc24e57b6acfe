#pragma once
// The cities of a card table game: their folders, the level that unlocks each, and the chips a
// city's table offers. The three games share the same values; each has its own class over these.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CityTable {
    static constexpr size_t CityCount = 8;
    static constexpr size_t ChipsPerTable = 4;

    static const std::array<std::string, CityCount> Themes;
    static const std::array<int32_t, CityCount> ThemeRequirements;
    static const std::array<int32_t, 11> BetValues;

    // 1-based position of the city folder name; 1 for a name that is not a city.
    static int32_t themeNameToChapter(std::string_view name);
    // The chips of a table of that chapter, cheapest first; chip i has skin i.
    static std::vector<int32_t> chipValues(int32_t chapter);
    static bool isUnlocked(size_t city, int32_t level) { return level >= ThemeRequirements.at(city); }
};
