// The result of a finished tournament period: taken from the leaderboard answers, shown once at a
// time, kept until the player answers its popup, and settled once.

#include "Classes/Backend/PlayfabHelper.h"
#include "tests/Classes/Backend/PlayfabTestSupport.h"

namespace playfabtest {
namespace {

constexpr const char* kId = "slots_hourly_coins";
constexpr int64_t kHour = 3600;

class TournamentResultTest : public PlayfabTest {
protected:
    void SetUp() override {
        PlayfabTest::SetUp();
        ASSERT_TRUE(loginWithDevice());
        playfab().setTournamentResultPresenter(
            [this](const PlayfabHelper::TournamentResult& result, PlayfabHelper::SettleResult settle) {
                shown.push_back(result);
                pending = std::move(settle);
            });
    }

    // The version of the current period, as the leaderboard tells it.
    uint32_t currentVersion() {
        uint32_t version = 0;
        playfab().GetLeaderboardAround(
            kId, "", [&](int, const auto&, uint32_t, uint32_t answer) { version = answer; });
        settle();
        return version;
    }

    // The finished period is asked for only once the check's answer is in: two rounds.
    void check() {
        playfab().GetLeaderboardAround(kId, "", {});
        settle();
        settle();
    }

    std::vector<PlayfabHelper::TournamentResult> shown;
    PlayfabHelper::SettleResult pending;
};

TEST_F(TournamentResultTest, AResultWaitsForItsAnswerAndIsSettledOnce) {
    const uint32_t joined = currentVersion();
    ASSERT_GT(joined, 0u);
    profile().addCollectionItem("tournaments", kId, std::to_string(joined));
    std::vector<int> sent;
    playfab().SendStats(kId, 700, [&](int code) { sent.push_back(code); });
    settle();
    EXPECT_EQ(sent, std::vector<int>{0});

    // Within the period nothing is taken.
    check();
    EXPECT_TRUE(shown.empty());

    backend.setClockOffset(kHour);
    check();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].place, 1u);
    EXPECT_EQ(shown[0].prize, 5000u);
    EXPECT_EQ(shown[0].title, "Farming in the Yard");
    EXPECT_EQ(shown[0].version, joined);
    const std::string key = std::string(kId) + std::to_string(joined);
    EXPECT_EQ(profile().getCollectionItem("tournament_history", key).substr(0, 14), "theme1#5000#1#");

    // While the popup stands, further checks do not ask again.
    check();
    EXPECT_EQ(shown.size(), 1u);
    // A popup lost with its scene leaves the result for the next check.
    pending = nullptr;
    EXPECT_EQ(profile().getCollectionItem("tournaments", kId), std::to_string(joined));
    check();
    ASSERT_EQ(shown.size(), 2u);

    ASSERT_TRUE(pending());
    EXPECT_FALSE(pending());
    EXPECT_EQ(profile().getCollectionItem("tournaments", kId), "");
    pending = nullptr;
    check();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(TournamentResultTest, APlayerWhoNeverScoredHasNothingToTake) {
    const uint32_t joined = currentVersion();
    profile().addCollectionItem("tournaments", kId, std::to_string(joined));
    backend.setClockOffset(kHour);
    EXPECT_EQ(currentVersion(), joined + 1);
    check();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(profile().getCollectionItem("tournaments", kId), "");
    EXPECT_TRUE(profile().getCollection("tournament_history").empty());
}

} // namespace
} // namespace playfabtest
