// The machine's return and hit rate, computed exactly by enumeration over the symbol draw of reel set 0
// with all thirty lines, and a million played spins that must agree with them.

#include "Classes/Slots/Rules/SlotsPayout.h"
#include "Classes/Slots/Rules/SlotsReel.h"
#include "Classes/Slots/Rules/SlotsSpin.h"
#include "Classes/Slots/Rules/SlotsWinEvaluation.h"
#include "hostbridge/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr int reels = SlotsConfig::reels;
constexpr int strip = SlotsConfig::wheel_items_amount;
constexpr int symbols = SlotsConfig::symbolCount;
constexpr int easySet = 0;

using PositionOdds = std::array<std::array<double, strip>, reels>;

// The chance that a reel stops with position p in the bottom row: its symbol is drawn uniformly
// (reels 2 and 4 never draw "Wild"), then one of that symbol's places on the reel.
PositionOdds bottomPositionOdds() {
    // Starts at zero, so the "Wild" places skipped below keep a chance of 0.
    PositionOdds odds{};
    for (int reel = 0; reel < reels; ++reel) {
        const bool wildFree = reel == 1 || reel == 3;
        std::array<int, symbols> count{};
        for (int p = 0; p < strip; ++p) {
            // The id is used directly as an index, so each strip entry must resolve to a real
            // symbol; -1 would fall outside the array.
            ++count[SlotsConfig::symbolAt(easySet, reel, p)];
        }
        for (int p = 0; p < strip; ++p) {
            const int symbol = SlotsConfig::symbolAt(easySet, reel, p);
            if (wildFree && symbol == SlotsConfig::wildId) {
                continue;
            }
            // "Wild" stands twice on the first reel, so each place gets 1/12/2 = 1/24, while the
            // single "Diamond" gets 1/12. On the reels without "Wild" the draw is among 11
            // symbols. Each reel's chances add up to 1.
            odds[reel][p] = 1.0 / (wildFree ? symbols - 1 : symbols) / count[symbol];
        }
    }
    return odds;
}

// The symbol in row `row` when position `bottom` stands in the bottom row.
int symbolInRow(int reel, int bottom, int row) {
    // Goes through the machine's own counter conversion, so the figures follow the same strip
    // direction as the screen. Row 2 is the bottom row.
    const int counter = SlotsReel::counterShowingAtBottom(bottom);
    return SlotsConfig::symbolAt(easySet, reel, SlotsReel::stripPositionAt(counter, row));
}

struct Figures {
    double lineReturn = 0; // line pays over the stake
    // Summed over the lines and not divided, so this is the expected number of jackpot lines per
    // spin, not the chance of at least one.
    double jackpotLineOdds = 0;
};

// Reels stop independently, so each line's expected pay sums over the 12^5 symbol tuples it can show.
Figures exactLineFigures(const PositionOdds& odds) {
    Figures figures;
    for (int line = 0; line < SlotsConfig::lines; ++line) {
        std::array<std::array<double, symbols>, reels> symbolOdds{};
        for (int reel = 0; reel < reels; ++reel) {
            const int row = SlotsConfig::conditions[line][reel] + 1;
            for (int p = 0; p < strip; ++p) {
                // Several stops can bring the same symbol into this row, so their chances add up.
                // The ban on "Wild" holds for the bottom row alone; the rows above take whatever
                // the strip has there.
                symbolOdds[reel][symbolInRow(reel, p, row)] += odds[reel][p];
            }
        }
        std::array<int, reels> tuple{};
        for (int index = 0; index < 248832; ++index) {
            // Reads the index as a five-digit number in base 12, lowest digit first: 13 becomes
            // {1, 1, 0, 0, 0}. The loop bound is 12^5, so it must change together with the symbol
            // count.
            int rest = index;
            double chance = 1.0;
            for (int reel = 0; reel < reels; ++reel) {
                tuple[reel] = rest % symbols;
                rest /= symbols;
                chance *= symbolOdds[reel][tuple[reel]];
            }
            if (chance == 0.0) {
                continue;
            }
            const SlotsLinePay pay = SlotsWinEvaluation::evaluateLine(tuple);
            figures.lineReturn += chance * pay.units;
            figures.jackpotLineOdds += pay.jackpotRun ? chance : 0.0;
        }
    }
    // Units are multiples of the bet per line, while the stake is that bet times the number of
    // lines. A spin paying 30 units on thirty lines therefore returns its stake exactly once.
    // Adding up the lines is valid even though they share reels, because expected values add
    // regardless of dependence.
    figures.lineReturn /= SlotsConfig::lines;
    return figures;
}

// Whether any line pays is a property of the whole screen: enumerate all 24^5 stops.
double exactHitRate(const PositionOdds& odds) {
    // The lines share reels, so their separate chances of winning cannot simply be added. The
    // visible rows are worked out once per stop here, which leaves only table lookups for the
    // nearly eight million screens below.
    std::array<std::array<std::array<int, SlotsConfig::rows>, strip>, reels> rows{};
    for (int reel = 0; reel < reels; ++reel) {
        for (int p = 0; p < strip; ++p) {
            for (int row = 0; row < SlotsConfig::rows; ++row) {
                rows[reel][p][row] = symbolInRow(reel, p, row);
            }
        }
    }
    double hit = 0;
    std::array<int, reels> stop{};
    for (stop[0] = 0; stop[0] < strip; ++stop[0]) {
        for (stop[1] = 0; stop[1] < strip; ++stop[1]) {
            for (stop[2] = 0; stop[2] < strip; ++stop[2]) {
                for (stop[3] = 0; stop[3] < strip; ++stop[3]) {
                    for (stop[4] = 0; stop[4] < strip; ++stop[4]) {
                        const double chance = odds[0][stop[0]] * odds[1][stop[1]] * odds[2][stop[2]] *
                                              odds[3][stop[3]] * odds[4][stop[4]];
                        if (chance == 0.0) {
                            continue;
                        }
                        for (int line = 0; line < SlotsConfig::lines; ++line) {
                            std::array<int, reels> lineSymbols{};
                            for (int reel = 0; reel < reels; ++reel) {
                                lineSymbols[reel] =
                                    rows[reel][stop[reel]][SlotsConfig::conditions[line][reel] + 1];
                            }
                            const SlotsLinePay pay = SlotsWinEvaluation::evaluateLine(lineSymbols);
                            // A jackpot run counts as a hit even if it brings no line units.
                            if (pay.units > 0 || pay.jackpotRun) {
                                hit += chance;
                                // One paying line settles the screen; going on would count its
                                // chance again for each further line.
                                break;
                            }
                        }
                    }
                }
            }
        }
    }
    return hit;
}

TEST(SlotsFiguresTest, EasySetWithThirtyLinesReturnsAndHitsExactly) {
    const PositionOdds odds = bottomPositionOdds();
    const Figures figures = exactLineFigures(odds);
    const double hit = exactHitRate(odds);
    std::printf("line return %.5f%%, hit rate %.4f%%, five-Diamond lines per spin %.3g\n",
                figures.lineReturn * 100, hit * 100, figures.jackpotLineOdds);
    // Both figures are in percent, and so are the tolerances. A change to the strips, the pay
    // table, the lines or the draw is likely to move them.
    EXPECT_NEAR(figures.lineReturn * 100, 79.885, 0.0005);
    EXPECT_NEAR(hit * 100, 59.83, 0.005);
}

// A million spins through the same draw and evaluation that the machine uses.
TEST(SlotsFiguresTest, AMillionSpinsKeepTheRulesAndMatchTheReturn) {
    // The fixed seed makes every run play the same million spins.
    std::mt19937 engine(20240611);
    casino::setRandomSource([&engine] { return static_cast<uint32_t>(engine()); });
    constexpr int spins = 1'000'000;
    constexpr int32_t betPerLine = 10;
    const int64_t stake = SlotsPayout::totalBet(betPerLine, SlotsConfig::lines);
    SlotsScreen::Counters counters{24, 24, 24, 24, 24};
    int64_t staked = 0;
    int64_t paid = 0;
    int hits = 0;
    int bonusRounds = 0;
    for (int i = 0; i < spins; ++i) {
        const SlotsSpin spin = SlotsSpin::spinTo({-1, -1, -1, -1, -1}, counters, easySet);
        for (int reel = 0; reel < reels; ++reel) {
            // The first reel turns 24 to 47 steps, and each later one as many as its left
            // neighbour or up to 47 more. If the first turns 30, the second turns 30 to 77, so no
            // reel takes fewer steps than the one before it.
            ASSERT_GE(spin.steps[reel], reel == 0 ? 24 : spin.steps[reel - 1]);
            ASSERT_LE(spin.steps[reel], reel == 0 ? 47 : spin.steps[reel - 1] + 47);
        }
        // The next spin starts from where this one stopped.
        counters = spin.finalCounters;
        const SlotsScreen screen = SlotsScreen::fromCounters(counters, easySet);
        for (int reel = 0; reel < reels; ++reel) {
            // Ties the draw to the screen: the drawn symbols must be the ones in the bottom row.
            ASSERT_EQ(screen.at(reel, 2), spin.symbols[reel]);
        }
        ASSERT_NE(screen.at(1, 2), SlotsConfig::wildId);
        ASSERT_NE(screen.at(3, 2), SlotsConfig::wildId);
        const SlotsWinEvaluation evaluation = SlotsWinEvaluation::evaluate(screen, SlotsConfig::lines);
        // The jackpot is passed as 0, so the winnings hold line pays alone, like the exact line
        // return they are compared with.
        const int64_t won = SlotsPayout::coinsWon(evaluation, 0, betPerLine);
        ASSERT_EQ(won > 0, evaluation.lineUnits > 0);
        ASSERT_LE(evaluation.winningLines.size(), size_t{SlotsConfig::lines});
        staked += stake;
        paid += won;
        hits += evaluation.isWin() ? 1 : 0;
        bonusRounds += evaluation.bonusWon() ? 1 : 0;
    }
    // Removes the source while the local engine it refers to still exists.
    casino::setRandomSource({});
    const double lineReturn = static_cast<double>(paid) / static_cast<double>(staked);
    const double hitRate = static_cast<double>(hits) / spins;
    std::printf("played: line return %.3f%%, hit rate %.3f%%, bonus rounds %.3f%%\n", lineReturn * 100,
                hitRate * 100, 100.0 * bonusRounds / spins);
    // The return has a wider margin because rare large pays make it scatter more. The hit rate's
    // standard error over a million spins is about 0.0005, so 0.003 is roughly six of them.
    EXPECT_NEAR(lineReturn, 0.79885, 0.02);
    EXPECT_NEAR(hitRate, 0.5983, 0.003);
}

} // namespace
