/*
 * Holds the reel strips and the bet steps, and answers lookups on symbols, themes and bets. The
 * strips are written row by row, turned into one strip per reel at compile time and also stored as
 * ids, so symbolAt() compares no strings, while stripSet() and getRandomPositionOfSymbolOnWheel()
 * work with the names. Sets 0 and 1 hold the same strips, and every other set number means the
 * hard set.
 */
#include "Classes/Slots/Rules/SlotsConfig.h"

#include "hostbridge/Random.h"

#include <cstdio>

namespace SlotsConfig {
namespace {

// The strips as the pay-table designer writes them: one row per strip position, one column per reel.
constexpr std::array<std::array<std::string_view, reels>, wheel_items_amount> easyRows = {{
    {"J", "K", "K", "Apple", "Bonus"},
    {"7", "Star", "10", "Lemon", "A"},
    {"10", "Q", "J", "7", "7"},
    {"K", "Lemon", "Lemon", "K", "Diamond"},
    {"Wild", "Apple", "Q", "A", "10"},
    {"J", "J", "Diamond", "Q", "K"},
    {"10", "Diamond", "Bonus", "10", "Q"},
    {"A", "A", "A", "K", "J"},
    {"Apple", "Bonus", "Apple", "Diamond", "Apple"},
    {"Wild", "Apple", "Star", "Bonus", "Lemon"},
    {"Q", "Q", "Q", "J", "Wild"},
    {"K", "A", "J", "Star", "10"},
    {"K", "K", "Lemon", "J", "Star"},
    {"Bonus", "Wild", "7", "7", "K"},
    {"Apple", "10", "K", "Apple", "Star"},
    {"Q", "7", "A", "10", "Q"},
    {"Diamond", "10", "10", "Q", "Lemon"},
    {"Apple", "K", "Q", "A", "J"},
    {"Lemon", "Q", "K", "J", "Diamond"},
    {"A", "Wild", "10", "Wild", "Apple"},
    {"Star", "10", "A", "10", "A"},
    {"Q", "Lemon", "J", "Star", "J"},
    {"J", "J", "Apple", "Q", "7"},
    {"10", "A", "Wild", "K", "Star"},
}};

constexpr StripSet
transpose(const std::array<std::array<std::string_view, reels>, wheel_items_amount>& rows) {
    StripSet set{};
    for (int position = 0; position < wheel_items_amount; ++position) {
        for (int reel = 0; reel < reels; ++reel) {
            // Swaps the indices: the "7" at the start of the second row becomes position 1 of reel
            // 0.
            set[reel][position] = rows[position][reel];
        }
    }
    return set;
}

// The hard set takes one "Wild" off each of the first two reels.
constexpr StripSet hardSet() {
    StripSet set = transpose(easyRows);
    // Both positions are tied to the row order of easyRows, where they hold "Wild"; moving rows
    // there would overwrite other symbols here. Each of the two reels keeps one "Wild", at 4 and
    // 19.
    set[0][9] = "J";
    set[1][13] = "J";
    return set;
}

// The id is the symbol's index in payouts_items, or -1 for a name that is not there.
constexpr int idOf(std::string_view symbol) {
    for (int id = 0; id < symbolCount; ++id) {
        if (payouts_items[id] == symbol) {
            return id;
        }
    }
    return -1;
}

using IdStrip = std::array<std::array<int8_t, wheel_items_amount>, reels>;

constexpr IdStrip idsOf(const StripSet& set) {
    IdStrip ids{};
    for (int reel = 0; reel < reels; ++reel) {
        for (int position = 0; position < wheel_items_amount; ++position) {
            ids[reel][position] = static_cast<int8_t>(idOf(set[reel][position]));
        }
    }
    return ids;
}

constexpr StripSet easySet = transpose(easyRows);
constexpr StripSet hard = hardSet();
constexpr std::array<IdStrip, stripSets> stripIds = {idsOf(easySet), idsOf(easySet), idsOf(hard)};

constexpr std::array<int32_t, 5> baseBets = {10, 20, 50, 100, 200};

struct LevelStep {
    int level;
    int32_t bet;
};
// Levels and bets both rise from entry to entry, which keeps the list in getBetsForLevel()
// ascending.
constexpr std::array<LevelStep, 8> levelBets = {
    {{3, 400}, {5, 800}, {7, 1000}, {10, 2000}, {15, 5000}, {20, 10000}, {25, 20000}, {30, 50000}}};

// Each of these chapters and above drops the smallest step once more.
constexpr std::array<int, 7> droppingChapters = {2, 4, 6, 8, 10, 12, 14};

} // namespace

const StripSet wheel_items_0 = easySet;
const StripSet wheel_items_1 = easySet;
const StripSet wheel_items_2 = hard;

const StripSet& stripSet(int set) {
    if (set == 0) {
        return wheel_items_0;
    }
    if (set == 1) {
        return wheel_items_1;
    }
    return wheel_items_2;
}

int symbolAt(int set, int reel, int position) {
    const int index = (set == 0 || set == 1) ? set : 2;
    // The strip is a loop of 24 positions: 25 reads position 1. The remainder of a negative number
    // is negative in C++, so -1 needs the addition below to become 23. The reel is not wrapped and
    // must be in range.
    int wrapped = position % wheel_items_amount;
    if (wrapped < 0) {
        wrapped += wheel_items_amount;
    }
    return stripIds[index][reel][wrapped];
}

int themeNameToChapter(std::string_view theme) {
    for (size_t i = 0; i < themes.size(); ++i) {
        if (themes[i] == theme) {
            return static_cast<int>(i) + 1;
        }
    }
    // An unknown theme counts as chapter 1, and so unlocks at level 1.
    return 1;
}

int getUnlockLevelForTheme(std::string_view theme) {
    return (themeNameToChapter(theme) - 1) * level_interval + 1;
}

std::string getThemeUnlockedOnLevel(int level) {
    for (std::string_view theme : themes) {
        const int unlock = getUnlockLevelForTheme(theme);
        // Unlock levels rise in the order of the themes, so no later theme can match.
        if (unlock > level) {
            return {};
        }
        if (unlock == level) {
            return std::string(theme) + "(" + std::to_string(lines) + " lines)";
        }
    }
    return {};
}

int itemNameToID(std::string_view symbol) {
    return idOf(symbol);
}

// At level 7 in chapter 4 the base steps gain 400, 800 and 1000, then chapters 2 and 4 drop 10 and
// 20, leaving 50 to 1000. At level 1 in chapter 14 only 200 is left.
std::vector<int32_t> getBetsForLevel(int level, int chapter) {
    std::vector<int32_t> bets(baseBets.begin(), baseBets.end());
    for (const LevelStep& step : levelBets) {
        if (level >= step.level) {
            bets.push_back(step.bet);
        }
    }
    for (int dropping : droppingChapters) {
        // The list stays ascending, so the smallest step is the first; one step always stays.
        if (chapter >= dropping && bets.size() > 1) {
            bets.erase(bets.begin());
        }
    }
    return bets;
}

int getRandomPositionOfSymbolOnWheel(std::string_view symbol, int reel, int set) {
    const StripSet& strips = stripSet(set);
    // As unsigned, a negative reel becomes a huge number, so one comparison covers both ends.
    if (static_cast<unsigned>(reel) >= strips.size()) {
        std::printf("Error: Wrong wheel ID passed: %d\n", reel);
        return -1;
    }
    std::array<int, wheel_items_amount> found{};
    uint32_t count = 0;
    for (int position = 0; position < wheel_items_amount; ++position) {
        if (strips[reel][position] == symbol) {
            found[count++] = position;
        }
    }
    // Returns before the draw, which needs at least one position to choose from.
    if (count == 0) {
        return -1;
    }
    // Only the first count entries are filled, and each of them is equally likely.
    return found[casino::arc4random_uniform(count)];
}

} // namespace SlotsConfig
