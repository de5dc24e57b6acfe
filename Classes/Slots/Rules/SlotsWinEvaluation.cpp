/*
 * Judges a finished screen line by line: evaluate reads the symbols under each active line, lets
 * evaluateLine find that line's pay and adds up the units. The jackpot stays a flag beside the
 * sum, because its amount is not known here.
 */
#include "Classes/Slots/Rules/SlotsWinEvaluation.h"

#include "Classes/Slots/Rules/SlotsBonus.h"

#include <algorithm>

namespace {
constexpr int shortestRun = 2;
} // namespace

SlotsLinePay SlotsWinEvaluation::evaluateLine(const std::array<int, SlotsConfig::reels>& symbols) {
    // The longest match returns at once, even if it pays nothing: a run of just two "A" gives run
    // 2 with 0 units, so callers must test the units and not the run.
    for (int run = SlotsConfig::reels; run >= shortestRun; --run) {
        // The run matches when, apart from "Wild", at most one symbol occurs in it.
        int other = -1;
        bool mixed = false;
        for (int reel = 0; reel < run && !mixed; ++reel) {
            const int symbol = symbols[reel];
            if (symbol == SlotsConfig::wildId) {
                continue;
            }
            if (other == -1) {
                other = symbol;
            } else if (other != symbol) {
                mixed = true;
            }
        }
        if (mixed) {
            continue;
        }
        SlotsLinePay pay;
        pay.run = run;
        // A run of "Wild" alone is paid as "Wild". As soon as another symbol joins, that symbol
        // sets the pay: Wild, Wild, Star, Lemon is three "Star", 20 units.
        const int paid = other == -1 ? SlotsConfig::wildId : other;
        const bool pureRun = std::all_of(symbols.begin(), symbols.begin() + run,
                                         [paid](int symbol) { return symbol == paid; });
        // Five "Diamond" completed by a "Wild" miss the jackpot and take the 800 units of the
        // table.
        if (run == SlotsConfig::reels && pureRun && paid == SlotsConfig::diamondId) {
            pay.jackpotRun = true;
            return pay;
        }
        pay.units = SlotsConfig::payouts[run - shortestRun][paid];
        return pay;
    }
    return {};
}

SlotsWinEvaluation SlotsWinEvaluation::evaluate(const SlotsScreen& screen, int activeLines) {
    SlotsWinEvaluation result;
    result.winningLines.reserve(10);
    result.bonusCount = screen.bonusCount();
    const int lines = std::clamp(activeLines, 0, SlotsConfig::lines);
    for (int line = 0; line < lines; ++line) {
        const SlotsLinePay pay = evaluateLine(screen.lineSymbols(line));
        if (pay.jackpotRun) {
            // A second five-"Diamond" line in the same spin pays nothing.
            if (!result.jackpot) {
                result.jackpot = true;
                result.winningLines.push_back({line, pay.run});
            }
        } else if (pay.units > 0) {
            result.lineUnits += pay.units;
            result.winningLines.push_back({line, pay.run});
        }
    }
    return result;
}

bool SlotsWinEvaluation::bonusWon() const {
    return SlotsBonus::isWon(bonusCount);
}
