/*
 * Checks the coin arithmetic around a spin: winnings, stake, big-win threshold, level-up bonus and
 * the choice of bet. Evaluations are built by hand with only line units and the jackpot flag set,
 * so no reels or draws are involved.
 */
#include "Classes/Slots/Rules/SlotsPayout.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

SlotsWinEvaluation winOf(int64_t units, bool jackpot) {
    SlotsWinEvaluation evaluation;
    evaluation.lineUnits = units;
    evaluation.jackpot = jackpot;
    return evaluation;
}

TEST(SlotsPayoutTest, CoinsWonMultiplyLinesAndJackpotByTheBetPerLine) {
    EXPECT_EQ(SlotsPayout::coinsWon(winOf(800, false), 1200, 50), 40'000);
    // The jackpot is counted in bets per line and joins the line units before multiplying: (8 +
    // 1200) * 50 = 60,400.
    EXPECT_EQ(SlotsPayout::coinsWon(winOf(8, true), 1200, 50), 60'400);
    EXPECT_EQ(SlotsPayout::coinsWon(winOf(0, false), 1200, 50), 0);
    // Thirty lines of five "Wild" at the top bet: more than 32 bits hold.
    EXPECT_EQ(SlotsPayout::coinsWon(winOf(30 * 5000, true), 10'000, 50'000), int64_t{160'000} * 50'000);
}

TEST(SlotsPayoutTest, StakeBigWinAndLevelUp) {
    const int64_t stake = SlotsPayout::totalBet(100, 30);
    EXPECT_EQ(stake, 3000);
    // A big win starts at exactly twice the stake.
    EXPECT_TRUE(SlotsPayout::isBigWin(6000, stake));
    EXPECT_FALSE(SlotsPayout::isBigWin(5999, stake));
    EXPECT_FLOAT_EQ(SlotsPayout::coinRainIntensity(4500, stake), 1.5f);
    EXPECT_EQ(SlotsPayout::levelUpBonus(9, 2500), 25'000);
    EXPECT_TRUE(SlotsPayout::canSpin(3000, stake, false));
    EXPECT_FALSE(SlotsPayout::canSpin(2999, stake, false));
    // With the last argument true, even an empty balance may spin.
    EXPECT_TRUE(SlotsPayout::canSpin(0, stake, true));
}

TEST(SlotsPayoutTest, BetIndexIsClampedWhenTheListShrinks) {
    const std::vector<int32_t> theme1 = SlotsConfig::getBetsForLevel(30, 1);
    const std::vector<int32_t> theme8 = SlotsConfig::getBetsForLevel(30, 8);
    ASSERT_EQ(theme1.size(), 13u);
    // Index 12 is the last of thirteen bets; chapter 8 has nine, so it becomes 8.
    EXPECT_EQ(SlotsPayout::clampBetIndex(12, theme8), theme8.size() - 1);
    EXPECT_EQ(SlotsPayout::clampBetIndex(3, theme8), 3u);
    EXPECT_EQ(SlotsPayout::clampBetIndex(4, SlotsConfig::getBetsForLevel(1, 8)), 0u);
    // An empty list gives 0, not size minus one, which would wrap around in unsigned arithmetic.
    EXPECT_EQ(SlotsPayout::clampBetIndex(4, {}), 0u);
}

} // namespace
