#pragma once
// The draw of one spin: a symbol per reel, where on its strip it stops, and how far each reel travels.
//
// The draw is by symbol: every symbol is equally likely on a reel, whatever its count on the strip,
// and then one of its places on that reel is drawn. Reels 2 and 4 never stop with "Wild" at the bottom.

#include "Classes/Slots/Rules/SlotsScreen.h"

#include <array>
#include <string_view>

class SlotsSpin {
public:
    using PerReel = std::array<int, SlotsConfig::reels>;

    // A requested symbol of -1 (what SlotsConfig::itemNameToID gives for "random") is drawn.
    static constexpr int randomSymbol = -1;

    // The strip set of a machine visit for a player of `level`; one draw, as the scene is built.
    static int chooseStripSet(int level);
    // "EASY", "NORMAL" or "HARD".
    static std::string_view stripSetName(int stripSet);

    // The five symbols: each requested "random" drawn, then "Wild" on reels 2 and 4 drawn again.
    static PerReel drawSymbols(const PerReel& requested);
    // Each requested "random" drawn; "Wild" is still allowed everywhere.
    static PerReel drawRequested(const PerReel& requested);
    // "Wild" on reels 2 and 4 of a first draw drawn again.
    static PerReel redrawWilds(PerReel symbols);
    // Cell steps per reel, so that each target ends in the bottom row and no reel stops before the one
    // on its left: the first reel travels 24 to 47 cells, each later one at least as far as the last.
    static PerReel stepsFor(const PerReel& counters, const PerReel& targets);

    // The whole draw for reels standing at `counters` on strip set `stripSet`.
    static SlotsSpin spinTo(const PerReel& requested, const PerReel& counters, int stripSet);

    // The symbols as first drawn, before "Wild" on reels 2 and 4 is drawn again.
    PerReel firstDraw{};
    PerReel symbols{};
    PerReel targets{};
    PerReel steps{};
    // The counters after the travel, and what the screen shows then.
    PerReel finalCounters{};
};
