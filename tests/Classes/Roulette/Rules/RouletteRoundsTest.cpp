// A million roulette rounds through the table's own rules: bets placed within the limit, the ball run
// frame by frame, settlement and the city's figures.

#include "Classes/Roulette/Rules/RouletteBall.h"
#include "Classes/Roulette/Rules/RouletteConfig.h"
#include "Classes/Roulette/Rules/RouletteSettlement.h"
#include "Classes/Roulette/Rules/RouletteStats.h"
#include "hostbridge/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

constexpr float frame = 1.0f / 60.0f;

// One seeded generator supplies both the bets and the wheel's draws, so the run is repeatable, but
// any added or removed draw changes every round after it.
TEST(RouletteRoundsTest, AMillionRoundsSettleByTheRules) {
    std::mt19937 engine(5);
    casino::setRandomSource([&engine] { return static_cast<uint32_t>(engine()); });
    constexpr int rounds = 1'000'000;
    const auto chips = RouletteConfig::chipsForChapter(3);
    RouletteBall wheel = RouletteBall::freshWheel();
    RouletteStats stats;
    for (int round = 0; round < rounds; ++round) {
        RouletteSettlement::Bets bets;
        int64_t total = 0;
        const int chipCount = 1 + static_cast<int>(engine() % 4);
        for (int c = 0; c < chipCount; ++c) {
            const int spot = static_cast<int>(engine() % RouletteConfig::BettablePoints.size());
            const int64_t chip = chips[engine() % chips.size()];
            // A refused chip changes neither the map nor the sum. Chips landing on the same spot
            // add up in one entry, so the two totals must still agree.
            if (RouletteSettlement::acceptsChip(total, chip)) {
                bets[spot] += chip;
                total += chip;
            }
        }
        ASSERT_EQ(RouletteSettlement::totalBet(bets), total);
        // The next spin may start while the wheel of the last one still turns.
        wheel.launch();
        int frames = 0;
        while (!wheel.step(frame).pocketed) {
            // Bounds the loop at about 33 seconds of simulated time, so a ball that never settles
            // fails the test instead of hanging it.
            ASSERT_LT(++frames, 2000);
        }
        const int number = wheel.winNumber();
        ASSERT_GE(number, 0);
        ASSERT_LE(number, 36);
        const int64_t paid = RouletteSettlement::payout(bets, number);
        // Reached only when the whole stake lies on the winning straight, which returns 36 times
        // its bet.
        ASSERT_LE(paid, 36 * total);
        stats.record(total, paid);
    }
    // The source holds a reference to the local engine, so it must be dropped before the engine
    // goes out of scope.
    casino::setRandomSource({});
    std::printf("a million rounds returned %.3f%% (a fair table 97.297%%)\n",
                100.0 * static_cast<double>(stats.won) / static_cast<double>(stats.bets));
    EXPECT_EQ(stats.games, static_cast<uint32_t>(rounds));
    // 100 on a straight brings back 3600 once in 37 equally likely rounds, 3600 / 3700 = 0.973.
    // The tolerance accepts roughly 0.963 to 0.983.
    EXPECT_NEAR(static_cast<double>(stats.won) / static_cast<double>(stats.bets), 36.0 / 37.0, 0.01);
}

} // namespace
