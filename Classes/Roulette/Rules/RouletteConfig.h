#pragma once
// The single-zero roulette's constant tables: cities, chips, the pocket order on the wheel, the payout
// of every bet kind and the 156 bet spots of the table with the numbers each covers.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace RouletteConfig {

enum RateTypes { Straight, Split, Street, Corner, SixLine, Dozen, Column, OddEven, RedBlack, LowHigh };

enum NumberColor { Green, Red, Black };

inline constexpr int pocketCount = 37;

inline constexpr std::array<std::string_view, 8> Themes = {"city1", "city2", "city3", "city4",
                                                           "city5", "city6", "city7", "city8"};
inline constexpr std::array<int, 8> ThemeRequirements = {1, 4, 7, 10, 13, 16, 19, 22};
inline constexpr std::array<int32_t, 11> BetValues = {100,   200,   500,   1000,   2000,  5000,
                                                      10000, 20000, 50000, 100000, 200000};
// A city offers four chips, starting at its own place in BetValues.
inline constexpr int chipsPerCity = 4;

// Pockets clockwise from the zero, which is straight up in the wheel picture.
inline constexpr std::array<int, pocketCount> SectorNumbers = {
    0, 32, 15, 19, 4, 21, 2,  25, 17, 34, 6,  27, 13, 36, 11, 30, 8, 23, 10,
    5, 24, 16, 33, 1, 20, 14, 31, 9,  22, 18, 29, 7,  28, 12, 35, 3, 26};

extern const std::map<RateTypes, int32_t> BetRates;

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const Rect&) const = default;
};

// One bet spot. `rect` is in table-picture coordinates (y downwards from the top edge): its origin is
// the spot's left edge and its lower edge.
struct BetTableInfo {
    RateTypes type = Straight;
    Rect rect;
    std::vector<int32_t> numbers;
    bool isRed = false;
};

// In priority order: a point on two spots belongs to the earlier one.
extern const std::vector<BetTableInfo> BettablePoints;

BetTableInfo getNumberInfo(int number);
NumberColor getNumberColor(int number);
int themeNameToChapter(std::string_view name);

// The four chip values of a city (chapter 1 to 8).
std::array<int32_t, chipsPerCity> chipsForChapter(int chapter);

// A spot's hit region in the table node's upward coordinates, edges included, for a table picture
// `tableHeight` high; and its centre there.
Rect hitRegion(const BetTableInfo& spot, float tableHeight);
std::array<float, 2> spotCentre(const BetTableInfo& spot, float tableHeight);
// The index of the first spot whose hit region holds the point, or -1 for none.
int spotAt(float x, float y, float tableHeight);

} // namespace RouletteConfig
