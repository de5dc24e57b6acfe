// The tournament side bar against a real backend: the first answer fixes the period, the next one
// shows the cards around the player with his own as "You" and the marker on his place; the clock
// follows the period; the bar slides between closed, compact and open.

#include "Classes/Tournaments/TournamentSideBar.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Tournaments/TournamentMode.h"

#include "Classes/Shell/TextHelpers.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Label.h"
#include "platform/engine/Progress.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"
#include "tests/Classes/Backend/PlayfabTestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTournament = "slots_hourly_coins";
constexpr uint32_t kHour = 3600;

void collect(engine::Node* node, std::vector<engine::Label*>& labels) {
    if (auto* label = dynamic_cast<engine::Label*>(node)) {
        labels.push_back(label);
    }
    for (const auto& child : node->getChildren()) {
        collect(child.get(), labels);
    }
}

bool hasText(engine::Node* node, const std::string& text) {
    std::vector<engine::Label*> labels;
    collect(node, labels);
    for (engine::Label* label : labels) {
        if (label->getString() == text) {
            return true;
        }
    }
    return false;
}

// The player cards on show, the player's own among them.
uint32_t cardsShown(engine::Node* node) {
    uint32_t count = node->getName() == "card" || node->getName() == "card_you" ? 1 : 0;
    for (const auto& child : node->getChildren()) {
        count += cardsShown(child.get());
    }
    return count;
}

class TournamentSideBarTest : public playfabtest::PlayfabTest {
protected:
    void SetUp() override {
        PlayfabTest::SetUp();
        engine::Stage::shared().reset();
        engine::Stage::shared().setFrameSize(1366, 768);
        engine::Storage::setResourceRoot(std::string(CASINO_RESOURCES) + "/HD");
        scene = engine::Scene::create();
        engine::Stage::shared().runWithScene(scene);
        engine::Stage::shared().step(0);
    }

    void TearDown() override {
        engine::Stage::shared().reset();
        PlayfabTest::TearDown();
    }

    engine::Ref<TournamentSideBar> attachBar() {
        engine::Ref<TournamentSideBar> bar =
            TournamentSideBar::create(PlayfabHelper::getTournamentRewardsTable(10'000), kTournament, kHour);
        bar->attach(scene.get());
        return bar;
    }

    // Steps the frames of that many seconds, with the answers that arrive meanwhile.
    void stepSeconds(float seconds) {
        for (int32_t frame = 0; frame < static_cast<int32_t>(seconds * 60); ++frame) {
            engine::Stage::shared().step(1.0f / 60.0f);
            // Whatever answers have come in meanwhile run, without waiting for more.
            size_t left = queue.waiting();
            queue.pumpUntil([&left] { return left-- == 0; });
        }
    }

    bool stepUntil(const std::function<bool()>& done) {
        for (int32_t frame = 0; frame < 60 * 20 && !done(); ++frame) {
            queue.pumpUntil([&] { return done(); }, std::chrono::milliseconds(50));
            engine::Stage::shared().step(1.0f / 60.0f);
        }
        return done();
    }

    engine::Ref<engine::Scene> scene;
};

TEST_F(TournamentSideBarTest, FirstAnswerFixesThePeriodAndTheNextShowsThePlayerAsYou) {
    ASSERT_TRUE(loginWithDevice());
    int outcome = -1;
    playfab().SendStats(kTournament, 500, [&outcome](int code) { outcome = code; });
    ASSERT_TRUE(queue.pumpUntil([&] { return outcome != -1; }));

    engine::Ref<TournamentSideBar> bar = attachBar();
    EXPECT_TRUE(hasText(bar.get(), "over"));
    ASSERT_TRUE(stepUntil([&] { return bar->getPeriodEnd() != 0; }));
    // The first answer names the period only; no card yet.
    const uint32_t end = bar->getPeriodEnd();
    EXPECT_GT(end, Platform::unixTime());
    EXPECT_LE(end, Platform::unixTime() + kHour);
    EXPECT_FALSE(hasText(bar.get(), "You"));
    stepSeconds(0.6f);
    EXPECT_TRUE(hasText(bar.get(), FormatRemainingTime(end - Platform::unixTime())));

    // Five seconds on, the bar asks again, and the same period now shows the cards.
    host->now += 6;
    ASSERT_TRUE(stepUntil([&] { return hasText(bar.get(), "You"); }));
    EXPECT_FLOAT_EQ(bar->getMarkerY(), 433.0f);
    EXPECT_FALSE(bar->isFinished());

    // Past the period's end the clock reads "over", and the next period's answer ends the refreshes.
    host->now += static_cast<int32_t>(end - Platform::unixTime()) + 1;
    backend.advanceSystemClock(static_cast<int64_t>(kHour));
    stepSeconds(0.6f);
    EXPECT_TRUE(hasText(bar.get(), "over"));
    host->now += 6;
    ASSERT_TRUE(stepUntil([&] { return bar->isFinished(); }));
}

// The count is the place of the counter account that every tournament board holds, asked with the
// period's first answer and every 30 s: the cards on show are not counted in between.
TEST_F(TournamentSideBarTest, ThePlayersCountIsTheCounterAccountsPlaceAskedEveryThirtySeconds) {
    ASSERT_TRUE(loginWithDevice());
    engine::Ref<TournamentSideBar> bar = attachBar();
    ASSERT_TRUE(stepUntil([&] { return bar->getPeriodEnd() != 0; }));
    stepSeconds(0.1f);
    EXPECT_EQ(bar->getParticipants(), 0u);

    int outcome = -1;
    playfab().SendStats(kTournament, 500, [&outcome](int code) { outcome = code; });
    ASSERT_TRUE(queue.pumpUntil([&] { return outcome != -1; }));
    host->now += 6;
    ASSERT_TRUE(stepUntil([&] { return hasText(bar.get(), "You"); }));
    EXPECT_GT(cardsShown(bar.get()), 0u);
    EXPECT_EQ(bar->getParticipants(), 0u);

    int counterPlace = -1;
    PlayfabHelper::getInstance()->GetLeaderboardAround(
        kTournament, PlayfabHelper::lazyPlayer,
        [&counterPlace](int error, const TournamentSideBar::Entries& entries, uint32_t, uint32_t) {
            for (const auto& entry : entries) {
                if (error == 0 && entry.playFabId == PlayfabHelper::lazyPlayer) {
                    counterPlace = entry.position;
                }
            }
        });
    ASSERT_TRUE(queue.pumpUntil([&] { return counterPlace != -1; }));
    ASSERT_GT(counterPlace, 0);
    stepSeconds(TournamentSideBar::PlayersSeconds);
    ASSERT_TRUE(stepUntil([&] { return bar->getParticipants() != 0; }));
    EXPECT_EQ(bar->getParticipants(), static_cast<uint32_t>(counterPlace));
    EXPECT_TRUE(hasText(bar.get(), std::to_string(counterPlace)));
}

// The machine reports a spin's points only into the period the player paid for: once that period
// has ended, a spin's points reach neither the finished period nor the next one, and the bar asks
// at once, so that the result check takes the finished period and the bar reads "over". The joined
// mark stays until the player has answered the result, and still no point goes to the new period.
TEST_F(TournamentSideBarTest, PointsGoOnlyToThePeriodThePlayerJoined) {
    ASSERT_TRUE(loginWithDevice());
    engine::Ref<TournamentSideBar> bar = TournamentMode::attachSideBar(scene.get(), kTournament);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(stepUntil([&] { return bar->getPeriodEnd() != 0; }));
    const auto stats = [&] {
        std::pair<uint32_t, uint32_t> valueAndVersion{0, 0};
        bool answered = false;
        playfab().GetStats(kTournament, [&](int, uint32_t value, uint32_t version) {
            valueAndVersion = {value, version};
            answered = true;
        });
        EXPECT_TRUE(queue.pumpUntil([&] { return answered; }));
        return valueAndVersion;
    };
    const auto report = [&](uint64_t points) {
        TournamentMode::reportWin(kTournament, points);
        // Whatever the report sent is answered before the backend is read.
        stepSeconds(0.5f);
    };
    uint32_t version = 0;
    bool answered = false;
    playfab().GetLeaderboardAround(kTournament, "", [&](int, const auto&, uint32_t, uint32_t current) {
        version = current;
        answered = true;
    });
    ASSERT_TRUE(queue.pumpUntil([&] { return answered; }));

    // Not joined: nothing counts.
    report(300);
    EXPECT_EQ(stats().first, 0U);
    PlayerProfile::getInstance()->addCollectionItem("tournaments", kTournament, std::to_string(version));
    report(700);
    EXPECT_EQ(stats(), std::make_pair(700U, version));

    // The joined period ends on the clock before the bar has heard of the next one.
    host->now += static_cast<int32_t>(bar->getPeriodEnd() - Platform::unixTime()) + 1;
    backend.advanceSystemClock(static_cast<int64_t>(kHour));
    report(900);
    ASSERT_TRUE(stepUntil([&] { return bar->isFinished(); }));
    EXPECT_TRUE(stepUntil([&] {
        return PlayerProfile::getInstance()->hasCollectionItem("tournament_history",
                                                               kTournament + std::to_string(version));
    })) << "the finished period's result was not taken";
    report(800);
    const auto next = stats();
    EXPECT_EQ(next.second, version + 1);
    EXPECT_EQ(next.first, 0U) << "points went into a period the player has not paid for";
    stepSeconds(0.6f);
    EXPECT_TRUE(hasText(bar.get(), "over"));
}

TEST_F(TournamentSideBarTest, MarkerStandsOnThePlaceWithinThePrizeZoneOrAtTheFoot) {
    engine::Ref<TournamentSideBar> bar = attachBar();
    // Three tiers and no participants counted yet: the prize places share the top of the scale,
    // and any place beyond the field sits at the foot.
    const std::vector<std::pair<uint32_t, float>> places{{1, 433.0f}, {2, 396.0f}, {3, 359.0f}, {4, 33.0f}};
    for (const auto& [place, y] : places) {
        bar->updateUserPosition(place);
        EXPECT_FLOAT_EQ(bar->getMarkerY(), y) << "place " << place;
        EXPECT_TRUE(hasText(bar.get(), std::to_string(place)));
    }
}

TEST_F(TournamentSideBarTest, SlidesBetweenClosedCompactAndOpen) {
    engine::Ref<TournamentSideBar> bar = attachBar();
    const float origin = engine::Stage::shared().getVisibleOrigin().x;
    const float closedX = bar->getPositionX();
    EXPECT_FLOAT_EQ(closedX, origin - bar->getContentSize().width);
    EXPECT_EQ(bar->getDisplayState(), TournamentSideBar::Closed);

    struct Step {
        std::function<void()> action;
        TournamentSideBar::DisplayState state;
    };
    const std::vector<Step> steps{
        {[&] { bar->toggle(); }, TournamentSideBar::Shown},
        {[&] { bar->expand(); }, TournamentSideBar::Expanded},
        {[&] { bar->expand(); }, TournamentSideBar::Shown},
        {[&] { bar->toggle(); }, TournamentSideBar::Closed},
    };
    std::vector<float> xs;
    for (const Step& step : steps) {
        step.action();
        // A second command while the bar moves is ignored.
        bar->expand();
        stepSeconds(TournamentSideBar::SlideSeconds + 0.1f);
        EXPECT_EQ(bar->getDisplayState(), step.state);
        xs.push_back(bar->getPositionX());
    }
    // Compact leaves part of the bar on screen, open brings it to the edge, closed hides it again.
    EXPECT_GT(xs[0], closedX);
    EXPECT_LT(xs[0], origin);
    EXPECT_FLOAT_EQ(xs[1], origin);
    EXPECT_FLOAT_EQ(xs[2], xs[0]);
    EXPECT_FLOAT_EQ(xs[3], closedX);
}

} // namespace
