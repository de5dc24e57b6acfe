/*
 * Checks how a spin is decided before a reel moves: which strip set is used, which symbols are
 * drawn, how many steps each reel travels, and what a bonus round awards. Random draws are queued
 * in advance, so the order in which the rules take them is part of what is tested. Symbols and
 * places lead to final counters, and those counters are turned back into a screen to confirm the
 * result.
 */
#include "Classes/Slots/Rules/SlotsSpin.h"
#include "Classes/Slots/Rules/SlotsBonus.h"
#include "hostbridge/Random.h"

#include <gtest/gtest.h>

namespace {

constexpr int W = SlotsConfig::wildId;

class SlotsSpinTest : public testing::Test {
protected:
    // The queue sits behind free functions and outlives the fixture, so a leftover draw would
    // otherwise decide something in the next test.
    void TearDown() override { casino::clearQueuedDraws(); }
};

TEST_F(SlotsSpinTest, StepsStopTheReelsLeftToRight) {
    const SlotsSpin::PerReel fresh{24, 24, 24, 24, 24};
    // Counter 24 has strip position 23 in the bottom row and counter 1 has position 0, which is 23
    // steps down. Reel 1 adds one full turn: 23 + 24 = 47. For reel 2 the 47 before it rounds up
    // to two turns, 48, and 48 + 23 = 71.
    EXPECT_EQ(SlotsSpin::stepsFor(fresh, {0, 0, 0, 0, 0}), (SlotsSpin::PerReel{47, 71, 95, 119, 143}));
    EXPECT_EQ(SlotsSpin::stepsFor(fresh, {23, 23, 23, 23, 23}), (SlotsSpin::PerReel{24, 24, 24, 24, 24}));
    // Reel 1 travels exactly 24, reel 2 has nothing to add: both stop in the same frame.
    EXPECT_EQ(SlotsSpin::stepsFor(fresh, {23, 23, 0, 23, 23}), (SlotsSpin::PerReel{24, 24, 47, 48, 48}));
    // Every reel already stands on its target here (counter 5 shows position 4), yet each still
    // makes a full turn of 24.
    EXPECT_EQ(SlotsSpin::stepsFor({5, 1, 24, 12, 7}, {4, 0, 23, 11, 6}),
              (SlotsSpin::PerReel{24, 24, 24, 24, 24}));
}

TEST_F(SlotsSpinTest, DrawnSymbolsEndInTheBottomRow) {
    // Symbols by draw: Diamond, 7, Star, Lemon, Bonus; each stands once or more on its reel.
    casino::queueDraws({0, 1, 2, 3, 10, 0, 0, 0, 0, 0});
    // The first five draws pick symbols, the other five pick among the places where each symbol
    // stands. A -1 leaves that reel to the draw.
    const SlotsSpin spin = SlotsSpin::spinTo({-1, -1, -1, -1, -1}, {24, 24, 24, 24, 24}, 0);
    EXPECT_EQ(spin.symbols, (SlotsSpin::PerReel{0, 1, 2, 3, 10}));
    EXPECT_EQ(spin.targets[0], 16);
    const SlotsScreen screen = SlotsScreen::fromCounters(spin.finalCounters, 0);
    for (int reel = 0; reel < SlotsConfig::reels; ++reel) {
        EXPECT_EQ(screen.at(reel, 2), spin.symbols[reel]) << "reel " << reel;
        EXPECT_EQ(SlotsConfig::symbolAt(0, reel, spin.targets[reel] - 1), screen.at(reel, 1));
    }
}

TEST_F(SlotsSpinTest, ReelsTwoAndFourDrawAgainOverWild) {
    // Reel 2 draws Wild twice, then K; reel 4 draws Wild once, then Q. Reels 1, 3 and 5 keep theirs.
    casino::queueDraws({W, W, W, W, W, W, 6, W, 7});
    EXPECT_EQ(SlotsSpin::drawSymbols({-1, -1, -1, -1, -1}), (SlotsSpin::PerReel{W, 6, W, 7, W}));
    // Given symbols take no draw, except a Wild on reel 2, which is replaced by the single queued
    // 5.
    casino::queueDraws({5});
    EXPECT_EQ(SlotsSpin::drawSymbols({1, W, 2, 3, 4}), (SlotsSpin::PerReel{1, 5, 2, 3, 4}));
}

TEST_F(SlotsSpinTest, StripSetByLevel) {
    struct Case {
        int level;
        uint32_t draw;
        int set;
    };
    // The cases sit on both sides of each limit: 14 and 15, 29 and 30. At level 30 the draw
    // decides, with 49 giving set 1 and 50 giving set 2.
    for (const Case& c : std::vector<Case>{
             {1, 99, 0}, {14, 0, 0}, {15, 99, 1}, {29, 0, 1}, {30, 49, 1}, {30, 50, 2}, {80, 99, 2}}) {
        casino::queueDraws({c.draw});
        EXPECT_EQ(SlotsSpin::chooseStripSet(c.level), c.set) << "level " << c.level << " draw " << c.draw;
    }
    EXPECT_EQ(SlotsSpin::stripSetName(2), "HARD");
}

TEST_F(SlotsSpinTest, BonusAwards) {
    struct Case {
        int64_t spinWin;
        std::vector<uint32_t> draws;
        SlotsBonusAward::Kind kind;
        int freeSpins;
    };
    using Kind = SlotsBonusAward::Kind;
    // After a win the first draw picks the kind and a second picks 3, 6 or 9 free spins. After a
    // spin without a win one draw is enough, and free spins number 3.
    const std::vector<Case> cases = {
        {100, {0, 0}, Kind::FreeSpins, 3}, {100, {0, 1}, Kind::FreeSpins, 3},
        {100, {0, 2}, Kind::FreeSpins, 6}, {100, {0, 3}, Kind::FreeSpins, 6},
        {100, {0, 4}, Kind::FreeSpins, 9}, {100, {1}, Kind::Chests, 0},
        {100, {2}, Kind::Chests, 0},       {0, {0}, Kind::FreeSpins, 3},
        {0, {1}, Kind::Chests, 0},
    };
    for (const Case& c : cases) {
        casino::clearQueuedDraws();
        casino::queueDraws(c.draws);
        const SlotsBonusAward award = SlotsBonus::drawAward(c.spinWin);
        EXPECT_EQ(award.kind, c.kind) << testing::PrintToString(c.draws);
        EXPECT_EQ(award.freeSpins, c.freeSpins) << testing::PrintToString(c.draws);
    }
    EXPECT_FALSE(SlotsBonus::isWon(2));
    EXPECT_TRUE(SlotsBonus::isWon(3));
}

} // namespace
