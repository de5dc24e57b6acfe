/*
 * Checks how a finished screen turns into pays, first on single lines of five symbols and then on
 * whole screens with a chosen number of active lines. Line pays, the jackpot and the bonus count
 * are separate results of one evaluation, so a screen can have one without the others. Pays are in
 * units, not coins.
 */
#include "Classes/Slots/Rules/SlotsWinEvaluation.h"

#include <gtest/gtest.h>

namespace {

constexpr int D = 0, Seven = 1, Star = 2, Lemon = 3, Apple = 4, A = 5, K = 6, Q = 7, J = 8, Ten = 9, B = 10,
              W = 11;

// A screen written as the player sees it: three rows of five reels, top row first.
SlotsScreen screenOf(const std::array<std::array<int, 5>, 3>& rows) {
    SlotsScreen::Grid grid{};
    for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < 3; ++row) {
            // The literal is indexed by row first, the grid by reel first, so the indices swap.
            // Without the swap the lines would run down the reels.
            grid[reel][row] = rows[row][reel];
        }
    }
    return SlotsScreen::fromGrid(grid);
}

TEST(SlotsWinEvaluationTest, LinePays) {
    struct Case {
        std::array<int, 5> symbols;
        int run;
        int32_t units;
        bool jackpot;
    };
    // A run starts at the first reel and ends at the first symbol that does not match. Leading
    // Wilds take on the first other symbol: W W W K Q is four K, 40 units, because Q breaks it.
    // Only five real Diamonds make the jackpot; with one Wild among them the line pays 800 units.
    // A first symbol without a match gives run 0, not 1.
    const std::vector<Case> cases = {
        {{D, D, D, D, D}, 5, 0, true},
        {{D, D, D, D, W}, 5, 800, false},
        {{W, D, D, D, D}, 5, 800, false},
        {{W, W, W, W, W}, 5, 5000, false},
        {{W, W, W, W, K}, 5, 80, false},
        {{W, W, W, W, Q}, 5, 70, false},
        {{W, W, W, K, Q}, 4, 40, false},
        {{A, A, Seven, Seven, Seven}, 2, 0, false},
        {{Seven, Seven, A, Seven, Seven}, 2, 4, false},
        {{Star, W, Star, Lemon, Star}, 3, 20, false},
        {{B, B, B, J, Ten}, 3, 0, false},
        {{B, W, B, W, B}, 5, 0, false},
        {{Apple, Lemon, Apple, Apple, Apple}, 0, 0, false},
        {{W, W, Apple, Lemon, A}, 3, 12, false},
        {{Ten, W, W, W, Ten}, 5, 50, false},
    };
    for (const Case& c : cases) {
        const SlotsLinePay pay = SlotsWinEvaluation::evaluateLine(c.symbols);
        EXPECT_EQ(pay.run, c.run) << testing::PrintToString(c.symbols);
        EXPECT_EQ(pay.units, c.units) << testing::PrintToString(c.symbols);
        EXPECT_EQ(pay.jackpotRun, c.jackpot) << testing::PrintToString(c.symbols);
    }
}

TEST(SlotsWinEvaluationTest, OneJackpotPerSpinAndLinesInOrder) {
    // Lines 1 (middle) and 2 (top) both hold five "Diamond"; line 3 (bottom) pays three "K".
    const SlotsScreen screen = screenOf({{
        {D, D, D, D, D},
        {D, D, D, D, D},
        {K, K, K, A, Q},
    }});
    const SlotsWinEvaluation result = SlotsWinEvaluation::evaluate(screen, 3);
    EXPECT_TRUE(result.jackpot);
    // The 8 units come from the three K alone, since a jackpot line adds no units.
    EXPECT_EQ(result.lineUnits, 8);
    // Line indices count from 0. Index 1, the second Diamond line, is left out because the jackpot
    // is already taken, and the comparison also fixes the ascending order.
    EXPECT_EQ(result.winningLines, (std::vector<SlotsWinningLine>{{0, 5}, {2, 3}}));
}

TEST(SlotsWinEvaluationTest, ActiveLinesLimitThePaysButNotTheBonusCount) {
    // Three "Bonus" on the top row, three "7" on the top row's neighbours of line 4 and the middle row.
    const SlotsScreen screen = screenOf({{
        {B, B, B, Q, J},
        {Seven, Seven, Seven, K, Ten},
        {A, Q, Star, Lemon, Apple},
    }});
    const SlotsWinEvaluation oneLine = SlotsWinEvaluation::evaluate(screen, 1);
    // With one line only the middle row pays, three 7 for 30 units, while the Bonus symbols on the
    // inactive top row are still counted.
    EXPECT_EQ(oneLine.lineUnits, 30);
    EXPECT_EQ(oneLine.winningLines, (std::vector<SlotsWinningLine>{{0, 3}}));
    EXPECT_EQ(oneLine.bonusCount, 3);
    EXPECT_TRUE(oneLine.bonusWon());

    const SlotsWinEvaluation twoLines = SlotsWinEvaluation::evaluate(screen, 2);
    EXPECT_EQ(twoLines.lineUnits, 30) << "three Bonus on line 2 pay nothing";

    // With no active line nothing can pay, but the bonus round is still won, so callers must test
    // isWin and bonusWon separately.
    const SlotsWinEvaluation none = SlotsWinEvaluation::evaluate(screen, 0);
    EXPECT_FALSE(none.isWin());
    EXPECT_TRUE(none.bonusWon());
}

TEST(SlotsWinEvaluationTest, ScatteredBonusOffEveryLineStillCounts) {
    // "Bonus" counts wherever it stands; two are not enough.
    const SlotsScreen screen = screenOf({{
        {B, J, Q, K, A},
        {A, Ten, Star, Lemon, Apple},
        {Q, K, J, B, B},
    }});
    // The three stand on reels 1, 4 and 5, so neither adjacent reels nor a start on the left is
    // needed.
    EXPECT_EQ(SlotsWinEvaluation::evaluate(screen, 30).bonusCount, 3);
    const SlotsScreen two = screenOf({{
        {B, J, Q, K, A},
        {A, Ten, Star, Lemon, Apple},
        {Q, K, B, J, Ten},
    }});
    EXPECT_FALSE(SlotsWinEvaluation::evaluate(two, 30).bonusWon());
}

} // namespace
