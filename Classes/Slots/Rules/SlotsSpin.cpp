/*
 * Settles where a spin ends before any reel moves. spinTo draws the symbols, picks a strip
 * position for each, and derives from that position both the counter the reel ends on and the
 * steps that lead there. These two results are computed separately and agree because both place
 * the target in the bottom row.
 */
#include "Classes/Slots/Rules/SlotsSpin.h"

#include "Classes/Slots/Rules/SlotsReel.h"
#include "hostbridge/Random.h"

namespace {
constexpr int normalFromLevel = 15;
constexpr int hardFromLevel = 30;
// Percent chance of the normal set from the hard level on (the rest is the hard set).
constexpr uint32_t normalChanceAtHard = 50;
constexpr uint32_t percent = 100;
// Reels that redraw a "Wild": reels 2 and 4.
constexpr std::array<int, 2> wildFreeReels = {1, 3};
constexpr int strip = SlotsConfig::wheel_items_amount;

int drawSymbol() {
    return static_cast<int>(casino::arc4random_uniform(SlotsConfig::symbolCount));
}
} // namespace

int SlotsSpin::chooseStripSet(int level) {
    const uint32_t u = casino::arc4random_uniform(percent);
    if (level < normalFromLevel) {
        return 0;
    }
    if (level < hardFromLevel) {
        return u < percent ? 1 : 2;
    }
    return u < normalChanceAtHard ? 1 : 2;
}

std::string_view SlotsSpin::stripSetName(int stripSet) {
    switch (stripSet) {
    case 0:
        return "EASY";
    case 1:
        return "NORMAL";
    default:
        return "HARD";
    }
}

SlotsSpin::PerReel SlotsSpin::drawRequested(const PerReel& requested) {
    PerReel symbols = requested;
    for (int& symbol : symbols) {
        if (symbol < 0 || symbol >= SlotsConfig::symbolCount) {
            symbol = drawSymbol();
        }
    }
    return symbols;
}

SlotsSpin::PerReel SlotsSpin::redrawWilds(PerReel symbols) {
    for (int reel : wildFreeReels) {
        // The loop ends because eleven of the twelve symbols are accepted; each of them stays
        // equally likely.
        while (symbols[reel] == SlotsConfig::wildId) {
            symbols[reel] = drawSymbol();
        }
    }
    return symbols;
}

SlotsSpin::PerReel SlotsSpin::drawSymbols(const PerReel& requested) {
    return redrawWilds(drawRequested(requested));
}

SlotsSpin::PerReel SlotsSpin::stepsFor(const PerReel& counters, const PerReel& targets) {
    PerReel steps{};
    // Any start value from 1 to 24 rounds up to one whole turn for the first reel.
    int previous = 3;
    for (int reel = 0; reel < SlotsConfig::reels; ++reel) {
        // The counter has to come down to target + 1. From counter 24 to target 5, d is 18; with
        // one whole turn that makes 42 steps and ends on counter 6.
        int d = (counters[reel] - targets[reel] - 1) % strip;
        if (d < 0) {
            d += strip;
        }
        // Rounds the previous reel's travel up to whole turns: after 42 steps this is 2, so the
        // next reel travels at least 48.
        const int wholeTurns = (previous + strip - 1) / strip;
        steps[reel] = d + wholeTurns * strip;
        previous = steps[reel];
    }
    return steps;
}

SlotsSpin SlotsSpin::spinTo(const PerReel& requested, const PerReel& counters, int stripSet) {
    SlotsSpin spin;
    spin.firstDraw = drawRequested(requested);
    spin.symbols = redrawWilds(spin.firstDraw);
    for (int reel = 0; reel < SlotsConfig::reels; ++reel) {
        const std::string_view name = SlotsConfig::payouts_items[spin.symbols[reel]];
        spin.targets[reel] = SlotsConfig::getRandomPositionOfSymbolOnWheel(name, reel, stripSet);
        spin.finalCounters[reel] = SlotsReel::counterShowingAtBottom(spin.targets[reel]);
    }
    spin.steps = stepsFor(counters, spin.targets);
    return spin;
}
