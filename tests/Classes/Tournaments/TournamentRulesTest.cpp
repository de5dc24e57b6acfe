// The prize rule and the definitions the whole tournament system reads.

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Tournaments/TournamentMode.h"
#include "Classes/Tournaments/TournamentView.h"

#include <gtest/gtest.h>

namespace {

TEST(TournamentRules, TiersSplitThePoolHalfThreeTenthsAndTwoTenths) {
    const auto tiers = PlayfabHelper::getTournamentRewardsTable(10000);
    // Stops the test here on a wrong size, since the loop indexes expected by the position in
    // tiers.
    ASSERT_EQ(tiers.size(), 3u);
    const std::vector<std::tuple<uint32_t, uint32_t, uint64_t>> expected{
        {1, 1, 5000}, {2, 2, 3000}, {3, 3, 2000}};
    for (size_t i = 0; i < tiers.size(); ++i) {
        EXPECT_EQ(std::make_tuple(tiers[i].from, tiers[i].to, tiers[i].prize), expected[i]);
        // A tier spans the places from "from" to "to", both included; with the two equal it covers
        // one place.
        EXPECT_TRUE(tiers[i].isSinglePlace());
    }
    // Remainders are dropped, never rounded up.
    const auto odd = PlayfabHelper::getTournamentRewardsTable(999);
    // Each share is cut on its own: 499.5, 299.7 and 199.8 become 499, 299 and 199. They add up to
    // 997, so 2 of the 999 are paid to nobody.
    EXPECT_EQ(odd[0].prize, 499u);
    EXPECT_EQ(odd[1].prize, 299u);
    EXPECT_EQ(odd[2].prize, 199u);
}

TEST(TournamentRules, PrizesThemesAndTitlesByIdAndPlace) {
    struct Case {
        uint32_t place;
        const char* id;
        uint64_t prize;
    };
    // Places count from 1, so place 0 earns nothing, just like place 4 behind the three paid
    // tiers. An unknown id also gives 0, even for first place.
    for (const Case& c : {Case{1, "slots_daily_coins", 15000}, Case{4, "slots_hourly_coins", 0},
                          Case{1, "slots_monthly_gems", 250000}, Case{0, "slots_hourly_coins", 0},
                          Case{1, "slots_unknown", 0}}) {
        EXPECT_EQ(PlayfabHelper::getTournamentPrize(c.place, c.id), c.prize) << c.id << " place " << c.place;
    }
    EXPECT_EQ(PlayfabHelper::getTournamentTheme("slots_daily_coins"), "theme3");
    EXPECT_EQ(PlayfabHelper::getTournamentTitle("slots_daily_coins"), "One Day in Egypt");
    EXPECT_EQ(PlayfabHelper::getTournamentTheme("nope"), "");
    EXPECT_EQ(PlayfabHelper::getTournamentTitle("nope"), "Unnamed");
}

TEST(TournamentRules, DefinitionsAndTheMachinesFallbackTheme) {
    const auto definitions = TournamentView::getTournamentsData();
    // The size is asserted first because the checks below read index 7, the last entry; they also
    // pin the order of the definitions, so a new one put before it breaks them.
    ASSERT_EQ(definitions.size(), 8u);
    EXPECT_EQ(definitions[7].id, "slots_monthly_gems");
    EXPECT_TRUE(definitions[7].isGems);
    EXPECT_EQ(definitions[7].fee, 25u);
    // 30 days of 86,400 seconds.
    EXPECT_EQ(definitions[7].duration, 2592000u);
    // A config that nobody has filled in has no game and lasts one hour.
    const TournamentConfig plain;
    EXPECT_EQ(plain.game, GameType::None);
    EXPECT_EQ(plain.duration, 3600u);
    // An id no definition has still gives the machine a theme with art.
    EXPECT_EQ(TournamentMode::themeFor("slots_unknown"), "theme1");
    EXPECT_EQ(TournamentMode::themeFor("slots_weekly_gems"), "theme6");
}

} // namespace
