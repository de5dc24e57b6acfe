/*
 * Pins the slot machine's fixed tables and the lookups over them: bets, themes, symbol ids, reel
 * strips and line buttons. The expected values are written out by hand, so a deliberate change to
 * a table has to be repeated here. Random placement is the one lookup in these tests that consumes
 * draws, so its test queues them beforehand in the shared random source.
 */
#include "Classes/Slots/Rules/SlotsConfig.h"

#include "hostbridge/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SlotsConfigTest, BetsByLevelAndChapter) {
    struct Case {
        int level;
        int chapter;
        std::vector<int32_t> bets;
    };
    // The level sets the top of the list and the chapter its bottom. Level 30 in chapter 1 gives
    // thirteen bets from 10 to 50000; chapter 8 drops the four below 200 and keeps nine. At level
    // 1 the list ends at 200, so chapter 8 leaves that single bet.
    const std::vector<Case> cases = {
        {1, 1, {10, 20, 50, 100, 200}},
        {2, 1, {10, 20, 50, 100, 200}},
        {3, 1, {10, 20, 50, 100, 200, 400}},
        {22, 8, {200, 400, 800, 1000, 2000, 5000, 10000}},
        {30, 1, {10, 20, 50, 100, 200, 400, 800, 1000, 2000, 5000, 10000, 20000, 50000}},
        {30, 8, {200, 400, 800, 1000, 2000, 5000, 10000, 20000, 50000}},
        {1, 8, {200}},
        {4, 2, {20, 50, 100, 200, 400}},
        {7, 3, {20, 50, 100, 200, 400, 800, 1000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotsConfig::getBetsForLevel(c.level, c.chapter), c.bets)
            << "level " << c.level << " chapter " << c.chapter;
    }
}

TEST(SlotsConfigTest, ThemesChaptersAndUnlocks) {
    EXPECT_EQ(SlotsConfig::themeNameToChapter("theme1"), 1);
    EXPECT_EQ(SlotsConfig::themeNameToChapter("theme8"), 8);
    // Names match by exact case, and a name that matches nothing falls back to chapter 1.
    EXPECT_EQ(SlotsConfig::themeNameToChapter("Theme8"), 1);
    EXPECT_EQ(SlotsConfig::getUnlockLevelForTheme("theme8"), 22);
    EXPECT_EQ(SlotsConfig::getUnlockLevelForTheme("nowhere"), 1);
    EXPECT_EQ(SlotsConfig::getThemeUnlockedOnLevel(4), "theme2(30 lines)");
    EXPECT_EQ(SlotsConfig::getThemeUnlockedOnLevel(7), "theme3(30 lines)");
    EXPECT_EQ(SlotsConfig::getThemeUnlockedOnLevel(1), "theme1(30 lines)");
    // Only the exact unlock level names a theme: 4 gives theme2, while 5 gives an empty string.
    EXPECT_EQ(SlotsConfig::getThemeUnlockedOnLevel(5), "");
    EXPECT_EQ(SlotsConfig::getThemeUnlockedOnLevel(23), "");
}

TEST(SlotsConfigTest, SymbolIds) {
    EXPECT_EQ(SlotsConfig::itemNameToID("Wild"), 11);
    EXPECT_EQ(SlotsConfig::itemNameToID("Diamond"), 0);
    EXPECT_EQ(SlotsConfig::itemNameToID("diamond"), -1);
    EXPECT_EQ(SlotsConfig::itemNameToID("random"), -1);
}

TEST(SlotsConfigTest, StripSetsHoldEverySymbolAndDifferOnlyInTwoWilds) {
    for (int set = 0; set < SlotsConfig::stripSets; ++set) {
        for (int reel = 0; reel < SlotsConfig::reels; ++reel) {
            std::set<int> seen;
            for (int position = 0; position < SlotsConfig::wheel_items_amount; ++position) {
                seen.insert(SlotsConfig::symbolAt(set, reel, position));
            }
            // Twelve distinct ids with -1 not among them mean that every name on the strip
            // resolves to a symbol.
            EXPECT_EQ(seen.size(), 12u) << "set " << set << " reel " << reel;
            EXPECT_FALSE(seen.count(-1));
        }
    }
    // Since sets 0 and 1 are equal, comparing set 0 with set 2 below covers both.
    EXPECT_EQ(SlotsConfig::wheel_items_0, SlotsConfig::wheel_items_1);
    int differences = 0;
    for (int reel = 0; reel < SlotsConfig::reels; ++reel) {
        for (int position = 0; position < SlotsConfig::wheel_items_amount; ++position) {
            if (SlotsConfig::wheel_items_0[reel][position] != SlotsConfig::wheel_items_2[reel][position]) {
                ++differences;
                EXPECT_EQ(SlotsConfig::wheel_items_0[reel][position], "Wild");
                EXPECT_EQ(SlotsConfig::wheel_items_2[reel][position], "J");
            }
        }
    }
    EXPECT_EQ(differences, 2);
    EXPECT_EQ(SlotsConfig::wheel_items_2[0][9], "J");
    EXPECT_EQ(SlotsConfig::wheel_items_2[1][13], "J");
    EXPECT_EQ(SlotsConfig::symbolAt(0, 0, -1), SlotsConfig::itemNameToID("10"));
}

TEST(SlotsConfigTest, LineButtonsFillEverySlotOnEachSide) {
    for (bool right : {false, true}) {
        std::multiset<int> slots;
        for (int line = 0; line < SlotsConfig::lines; ++line) {
            if (SlotsConfig::linebuttons[line].right == right) {
                slots.insert(SlotsConfig::linebuttons[line].slot);
                EXPECT_EQ(right, line >= 15);
            }
        }
        EXPECT_EQ(slots, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    }
    // Entries are row offsets from the middle row: adding 1 gives rows 2, 0, 0, 0, 0.
    EXPECT_EQ(SlotsConfig::conditions[29], (std::array<int, 5>{1, -1, -1, -1, -1}));
}

TEST(SlotsConfigTest, RandomPositionOfSymbolIsOneOfItsPlaces) {
    std::set<int> wildPlaces;
    // A symbol that stands once on the reel takes no draw; "Wild" on the first easy reel takes one.
    for (uint32_t draw = 0; draw < 2; ++draw) {
        casino::queueDraws({draw});
        EXPECT_EQ(SlotsConfig::getRandomPositionOfSymbolOnWheel("Diamond", 0, 0), 16);
        // Set 2 has "J" at position 9 of this reel, so "Wild" stands only at 4 and the queued draw
        // is left for the next call.
        EXPECT_EQ(SlotsConfig::getRandomPositionOfSymbolOnWheel("Wild", 0, 2), 4);
        wildPlaces.insert(SlotsConfig::getRandomPositionOfSymbolOnWheel("Wild", 0, 0));
    }
    EXPECT_EQ(wildPlaces, (std::set<int>{4, 9}));
    // The message for a bad reel goes to standard output, so it is captured and compared along
    // with the -1 result.
    testing::internal::CaptureStdout();
    EXPECT_EQ(SlotsConfig::getRandomPositionOfSymbolOnWheel("Wild", 5, 0), -1);
    EXPECT_EQ(SlotsConfig::getRandomPositionOfSymbolOnWheel("Wild", -1, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error: Wrong wheel ID passed: 5\nError: Wrong wheel ID passed: -1\n");
    EXPECT_EQ(SlotsConfig::getRandomPositionOfSymbolOnWheel("Cherry", 0, 0), -1);
}

} // namespace
