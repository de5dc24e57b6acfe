/*
 * Works out which symbols stand in the window from the reel counters, then answers questions about
 * lines and bonus symbols from that grid alone, without going back to the strips.
 */
#include "Classes/Slots/Rules/SlotsScreen.h"

#include "Classes/Slots/Rules/SlotsReel.h"

SlotsScreen SlotsScreen::fromCounters(const Counters& counters, int stripSet) {
    Grid grid{};
    for (int reel = 0; reel < SlotsConfig::reels; ++reel) {
        for (int row = 0; row < SlotsConfig::rows; ++row) {
            grid[reel][row] =
                SlotsConfig::symbolAt(stripSet, reel, SlotsReel::stripPositionAt(counters[reel], row));
        }
    }
    return SlotsScreen(grid);
}

std::array<int, SlotsConfig::reels> SlotsScreen::lineSymbols(int line) const {
    std::array<int, SlotsConfig::reels> symbols{};
    for (int reel = 0; reel < SlotsConfig::reels; ++reel) {
        // The table counts rows from the middle, so adding 1 turns -1, 0 and 1 into grid rows 0, 1
        // and 2.
        symbols[reel] = grid_[reel][SlotsConfig::conditions[line][reel] + 1];
    }
    return symbols;
}

int SlotsScreen::bonusCount() const {
    int count = 0;
    for (const auto& column : grid_) {
        for (int symbol : column) {
            count += symbol == SlotsConfig::bonusId ? 1 : 0;
        }
    }
    return count;
}
