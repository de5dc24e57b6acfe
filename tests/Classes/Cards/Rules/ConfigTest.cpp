/*
 * Checks the tables that turn a theme into a chapter, its chips and the level that opens it, for
 * the three card games.
 */
#include "Classes/Cards/Rules/BJConfig.h"
#include "Classes/Cards/Rules/BaccaratConfig.h"
#include "Classes/Cards/Rules/CasinowarConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(TableConfig, CitiesChaptersAndChips) {
    EXPECT_EQ(BJConfig::themeNameToChapter("city5"), 5);
    EXPECT_EQ(BaccaratConfig::themeNameToChapter("city8"), 8);
    // Names that match no theme, also through a capital letter, fall back to chapter 1.
    for (const char* other : {"city9", "City1", "", "city"}) {
        EXPECT_EQ(CasinowarConfig::themeNameToChapter(other), 1) << other;
    }
    EXPECT_EQ(BJConfig::chipValues(1), (std::vector<int32_t>{100, 200, 500, 1000}));
    EXPECT_EQ(BaccaratConfig::chipValues(4), (std::vector<int32_t>{1000, 2000, 5000, 10000}));
    EXPECT_EQ(CasinowarConfig::chipValues(8), (std::vector<int32_t>{20000, 50000, 100000, 200000}));
    // The index counts from 0, so 7 is the eighth name.
    EXPECT_EQ(CasinowarConfig::ThemeNames[7], "Vegas");
    EXPECT_EQ(BJConfig::Themes.size(), BJConfig::ThemeRequirements.size());
}

TEST(TableConfig, LevelsUnlockCities) {
    EXPECT_TRUE(BJConfig::isUnlocked(0, 1));
    EXPECT_FALSE(BJConfig::isUnlocked(1, 1));
    // Takes the theme's index first, then the player's level.
    EXPECT_TRUE(BJConfig::isUnlocked(2, 7));
    EXPECT_FALSE(BJConfig::isUnlocked(3, 7));
    EXPECT_TRUE(BJConfig::isUnlocked(7, 22));
}

} // namespace
