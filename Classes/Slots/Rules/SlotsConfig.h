#pragma once
// The slot machine's constant tables: themes, paylines, reel strips, symbols, pay table and the bet
// steps by level. All eight themes share the strips and the pay table; a theme changes only the art.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SlotsConfig {

inline constexpr int lines = 30;
inline constexpr int wheel_items_amount = 24;
inline constexpr float wheel_items_height = 159.0f;
inline constexpr float wheel_items_width = 148.0f;
inline constexpr int level_interval = 3;

inline constexpr int reels = 5;
inline constexpr int rows = 3;
inline constexpr int symbolCount = 12;
inline constexpr int stripSets = 3;

inline constexpr std::array<std::string_view, 8> themes = {"theme1", "theme2", "theme3", "theme4",
                                                           "theme5", "theme6", "theme7", "theme8"};

// A symbol's place in this list is its id in the pay table.
inline constexpr std::array<std::string_view, symbolCount> payouts_items = {
    "Diamond", "7", "Star", "Lemon", "Apple", "A", "K", "Q", "J", "10", "Bonus", "Wild"};

inline constexpr int diamondId = 0;
inline constexpr int bonusId = 10;
inline constexpr int wildId = 11;

// Row r pays a run of r + 2 equal symbols from the left, in multiples of the bet per line.
inline constexpr std::array<std::array<int32_t, symbolCount>, 4> payouts = {{
    {5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 10},
    {50, 30, 20, 15, 12, 10, 8, 7, 6, 5, 0, 100},
    {250, 150, 125, 100, 75, 50, 40, 30, 25, 20, 0, 1000},
    {800, 400, 300, 250, 200, 100, 80, 70, 60, 50, 0, 5000},
}};

// For each line and reel, the row the line crosses as an offset from the middle row (-1 top, +1 bottom).
inline constexpr std::array<std::array<int, reels>, lines> conditions = {{
    {0, 0, 0, 0, 0},    {-1, -1, -1, -1, -1}, {1, 1, 1, 1, 1},     {-1, 0, 1, 0, -1},  {1, 0, -1, 0, 1},
    {0, -1, -1, -1, 0}, {0, 1, 1, 1, 0},      {-1, -1, 0, 1, 1},   {1, 1, 0, -1, -1},  {0, -1, 0, 1, 0},
    {0, 1, 0, -1, 0},   {-1, 0, 0, 0, -1},    {1, 0, 0, 0, 1},     {-1, 0, -1, 0, -1}, {1, 0, 1, 0, 1},
    {0, 0, -1, 0, 0},   {0, 0, 1, 0, 0},      {-1, -1, 0, -1, -1}, {1, 1, 0, 1, 1},    {0, 1, -1, 1, 0},
    {0, -1, 1, -1, 0},  {-1, 1, -1, 1, -1},   {1, -1, 1, -1, 1},   {-1, 1, 1, 1, -1},  {1, -1, -1, -1, 1},
    {0, -1, 0, -1, 0},  {0, 1, 0, 1, 0},      {1, 1, 1, 0, -1},    {-1, -1, -1, 0, 1}, {1, -1, -1, -1, -1},
}};

struct Colour {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

inline constexpr std::array<Colour, lines> lines_colors = {{
    {246, 244, 26},  {3, 133, 250}, {128, 200, 53}, {3, 222, 250},   {232, 3, 250},   {21, 250, 3},
    {250, 153, 3},   {250, 71, 3},  {203, 51, 80},  {128, 3, 250},   {3, 250, 242},   {196, 3, 250},
    {192, 250, 23},  {158, 2, 50},  {69, 208, 255}, {252, 121, 156}, {253, 175, 121}, {198, 252, 121},
    {252, 127, 121}, {203, 52, 51}, {37, 146, 52},  {121, 198, 252}, {184, 252, 121}, {246, 9, 7},
    {93, 93, 93},    {7, 76, 246},  {176, 7, 246},  {6, 15, 205},    {155, 117, 56},  {246, 7, 156},
}};

// Where a line's number button sits beside the reels: slot 1 to 15 from the bottom, outer column, right side.
struct LineButton {
    int slot;
    bool outer;
    bool right;
};

inline constexpr std::array<LineButton, lines> linebuttons = {{
    {8, true, false},  {12, true, false}, {4, true, false},   {15, false, false}, {1, false, false},
    {10, true, false}, {6, true, false},  {13, false, false}, {3, false, false},  {9, false, false},
    {7, false, false}, {14, true, false}, {2, true, false},   {11, false, false}, {5, false, false},
    {9, false, true},  {7, false, true},  {14, true, true},   {2, true, true},    {8, true, true},
    {5, false, true},  {13, false, true}, {3, false, true},   {12, true, true},   {4, true, true},
    {10, true, true},  {6, true, true},   {11, false, true},  {1, false, true},   {15, false, true},
}};

using Strip = std::array<std::string_view, wheel_items_amount>;
using StripSet = std::array<Strip, reels>;

extern const StripSet wheel_items_0; // "EASY"
extern const StripSet wheel_items_1; // "NORMAL"
extern const StripSet wheel_items_2; // "HARD"

// The strip set by number: 0, 1, and anything else is set 2.
const StripSet& stripSet(int set);

// The symbol id at a strip position; the position is taken round the circular strip.
int symbolAt(int set, int reel, int position);

int themeNameToChapter(std::string_view theme);
int getUnlockLevelForTheme(std::string_view theme);
std::string getThemeUnlockedOnLevel(int level);
int itemNameToID(std::string_view symbol);
std::vector<int32_t> getBetsForLevel(int level, int chapter);

// A uniformly drawn position of the symbol on that reel; -1 for a wrong reel or a symbol not on it.
int getRandomPositionOfSymbolOnWheel(std::string_view symbol, int reel, int set);

} // namespace SlotsConfig
