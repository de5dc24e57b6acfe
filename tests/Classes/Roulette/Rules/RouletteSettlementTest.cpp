/*
 * Checks the money side of a roulette round with plain values and no wheel or scene. Bets are maps
 * from spot index to stake, and the tests follow them through the stake limit, the spin check and
 * the payout, then on to the city's running figures and the column of past numbers. Much of the
 * weight lies on the extremes, where sums must stop at the 64-bit maximum instead of wrapping.
 */
#include "Classes/Roulette/Rules/RouletteSettlement.h"
#include "Classes/Roulette/Rules/RouletteHistory.h"
#include "Classes/Roulette/Rules/RouletteStats.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using RouletteSettlement::Bets;

// Spot indices on the table.
constexpr int streetZeroOneTwo = 34;
// These are positions in the table's spot list, so reordering that list makes the cases below bet
// on other spots.
constexpr int splitTwoThree = 47;
constexpr int straightOf3 = 107;
constexpr int straightOfZero = 143;
constexpr int firstDozen = 144;
constexpr int evens = 150;
constexpr int odds = 151;
constexpr int reds = 152;
constexpr int low = 154;

TEST(RouletteSettlementTest, PayoutOfTheWinningNumber) {
    struct Case {
        Bets bets;
        int winNumber;
        int64_t paid;
    };
    // Payouts include the stake: a straight returns 36 times the bet, a split 18 times and a
    // street 12 times. With 3 winning, 100 on its straight and 50 on the split give 3600 + 900.
    // Zero loses every outside bet, and sector 37 counts as zero again.
    const std::vector<Case> cases = {
        {{{straightOf3, 100}}, 3, 3600},
        {{{reds, 100}}, 3, 200},
        {{{reds, 100}}, 2, 0},
        {{{straightOf3, 100}, {splitTwoThree, 50}}, 3, 3600 + 900},
        {{{reds, 100}, {odds, 100}, {low, 100}, {firstDozen, 100}, {evens, 100}}, 0, 0},
        {{{streetZeroOneTwo, 100}, {reds, 100}}, 0, 1200},
        {{{straightOfZero, 1000}}, RouletteSettlement::winNumberForSector(37), 36000},
        {{}, 17, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouletteSettlement::payout(c.bets, c.winNumber), c.paid) << "number " << c.winNumber;
    }
}

TEST(RouletteSettlementTest, StakesStayWithinWhatAPayoutCanHold) {
    using RouletteSettlement::maxTotalBet;
    // The limit itself is still accepted; one coin beyond it is not.
    EXPECT_TRUE(RouletteSettlement::acceptsChip(maxTotalBet - 100, 100));
    EXPECT_FALSE(RouletteSettlement::acceptsChip(maxTotalBet - 99, 100));
    EXPECT_FALSE(RouletteSettlement::acceptsChip(0, 0));
    // The whole accepted stake on one straight pays at most what 32 bits hold.
    const Bets all = {{straightOf3, maxTotalBet}};
    // For this to hold, the limit can be at most 2147483647 / 36, which is 59,652,323.
    EXPECT_LE(RouletteSettlement::payout(all, 3), std::numeric_limits<int32_t>::max());
    // A table built past the limit elsewhere still settles without wrapping round.
    const Bets huge = {{straightOf3, std::numeric_limits<int64_t>::max() / 2}, {splitTwoThree, 1}};
    // Multiplying this stake by 36 would overflow, so the payout stops at the maximum. The total
    // still fits and is exact.
    EXPECT_EQ(RouletteSettlement::payout(huge, 3), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(RouletteSettlement::totalBet(huge), std::numeric_limits<int64_t>::max() / 2 + 1);

    using RouletteSettlement::Refusal;
    EXPECT_EQ(RouletteSettlement::checkSpin(0, 1000), Refusal::NoBet);
    // A balance equal to the bet is enough; one coin less is refused.
    EXPECT_EQ(RouletteSettlement::checkSpin(1000, 999), Refusal::NotEnoughCoins);
    EXPECT_EQ(RouletteSettlement::checkSpin(1000, 1000), Refusal::None);
}

TEST(RouletteSettlementTest, CityStatisticsAndReturnRate) {
    EXPECT_EQ(RouletteStats::gamesKey(3), "RouletteChapter3_games");
    EXPECT_EQ(RouletteStats::betsKey(3), "RouletteChapter3_bets");
    EXPECT_EQ(RouletteStats::wonKey(8), "RouletteChapter8_won");

    RouletteStats stats;
    stats.record(300, 0);
    stats.record(300, 500);
    EXPECT_EQ(stats.games, 2u);
    EXPECT_EQ(stats.bets, 600);
    EXPECT_EQ(stats.won, 500);
    // A whole percentage, rounded down: 500 * 100 / 600 is 83.3.
    EXPECT_EQ(stats.returnRate(), 83);
    EXPECT_EQ(RouletteStats::returnRate(0, 0), 0);
    EXPECT_EQ(RouletteStats::returnRate(15, 0), 1500) << "bets read as 1 when none are recorded";
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    // The arguments are won, then bets. Multiplying by 100 first would overflow here, yet the
    // ratio must still come out as 200.
    EXPECT_EQ(RouletteStats::returnRate(most / 2, most / 4), 200);
    EXPECT_EQ(RouletteStats::returnRate(most, 1), most);
    stats.record(most, most);
    // 600 is already recorded, so adding the maximum has to stop at the limit.
    EXPECT_EQ(stats.bets, most);
}

TEST(RouletteSettlementTest, HistoryNewestFirstAndWhatTheColumnShows) {
    RouletteHistory history;
    EXPECT_EQ(history.visibleCount(490, 35), 0u);
    for (int number : {0, 32, 15}) {
        history.add(number);
    }
    using Item = RouletteHistory::HistoryItem;
    EXPECT_EQ(history.items(),
              (std::vector<Item>{
                  {15, RouletteConfig::Black}, {32, RouletteConfig::Red}, {0, RouletteConfig::Green}}));
    EXPECT_EQ(history.visibleCount(490, 35), 3u);
    for (int i = 0; i < 20; ++i) {
        history.add(i);
    }
    // 23 numbers are stored by now, so height decides: 490 / 35 is 14 rows, and 490 / 36 rounds
    // down to 13.
    EXPECT_EQ(history.visibleCount(490, 35), 14u);
    EXPECT_EQ(history.visibleCount(490, 36), 13u);
    // Not even one row fits into 20, but a history that has entries still shows its newest.
    EXPECT_EQ(history.visibleCount(20, 35), 1u);
}

} // namespace
