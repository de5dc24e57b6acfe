#pragma once
// The fifteen symbols the player sees: reel r (0 to 4), row k (0 top, 2 bottom).

#include "Classes/Slots/Rules/SlotsConfig.h"

#include <array>

class SlotsScreen {
public:
    using Counters = std::array<int, SlotsConfig::reels>;
    using Grid = std::array<std::array<int, SlotsConfig::rows>, SlotsConfig::reels>;

    // The screen that reels with these counters show on strip set `stripSet`.
    static SlotsScreen fromCounters(const Counters& counters, int stripSet);
    // A screen given symbol by symbol (ids of SlotsConfig::payouts_items), as tests and tools name it.
    static SlotsScreen fromGrid(const Grid& grid) { return SlotsScreen(grid); }

    int at(int reel, int row) const { return grid_[reel][row]; }
    // The symbols that line `line` (0 to 29) crosses, reel by reel.
    std::array<int, SlotsConfig::reels> lineSymbols(int line) const;
    // "Bonus" symbols anywhere on the screen, on a line or not.
    int bonusCount() const;

private:
    explicit SlotsScreen(const Grid& grid)
        : grid_(grid) {}
    Grid grid_;
};
