/*
 * Checks which offers the main menu makes on a visit, how its buttons open games, and when the
 * bottom bar's hourly coin is ready. The offer rules are tested first as a static function, then
 * through real visits, whose number lives in a static counter that the fixture sets to zero before
 * each test. Clock time and frame time are separate here: host->now changes only when a test
 * changes it, while timers run on stepped frames.
 */
#include "Classes/Shell/BottomBar.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/MainMenuScene.h"
#include "Classes/Shell/RatemeAlert.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/Inspector.h"

namespace shelltest {
namespace {

TEST(MainMenuOffersTest, PopupsByVisitLaunchAccountAndWheel) {
    constexpr uint32_t now = 1'700'000'000;
    struct Case {
        int32_t visit;
        int64_t launches;
        bool account;
        uint32_t wheelTime;
        bool facebook, rate, signup, wheel;
    };
    // Visit 1 makes the social offer and visit 4 asks for a rating. Launches 2 and 12 offer the
    // signup, but launch 22 does not, since that player has an account. The wheel needs more than
    // 86400 seconds since its last time: exactly a day is refused, 86401 is enough, and a stored 0
    // lies far back.
    const Case cases[] = {
        {1, 1, false, now, true, false, false, false},
        {4, 3, false, now, false, true, false, false},
        {2, 2, false, now, false, false, true, false},
        {7, 12, false, now, false, false, true, false},
        {2, 22, true, now, false, false, false, false},
        {2, 3, false, 0, false, false, false, true},
        {2, 3, false, now - 86400, false, false, false, false},
        {2, 3, false, now - 86401, false, false, false, true},
    };
    for (const Case& c : cases) {
        const auto offers = MainMenuScene::offersFor(c.visit, c.launches, c.account, c.wheelTime, now);
        EXPECT_EQ(offers.facebook, c.facebook) << c.visit << " " << c.launches;
        EXPECT_EQ(offers.rateMe, c.rate) << c.visit << " " << c.launches;
        EXPECT_EQ(offers.signup, c.signup) << c.visit << " " << c.launches;
        EXPECT_EQ(offers.wheel, c.wheel) << c.wheelTime;
    }
}

class MainMenuTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/MainMenu/roulette_icon.png", 300, 420);
        shellServices().showFacebookPopup = [this](engine::Node*) { ++facebookPopups; };
        shellServices().showDailyWheel = [this](engine::Node*) { ++wheels; };
        shellServices().checkTournament = [this](const std::string& id) { checked.push_back(id); };
    }

    int32_t facebookPopups = 0;
    int32_t wheels = 0;
    std::vector<std::string> checked;
};

TEST_F(MainMenuTest, FirstVisitOffersAndChecksEnteredTournamentsEveryThirtySeconds) {
    profile().setWheelBonusTime(static_cast<uint32_t>(host->now));
    profile().addCollectionItem("tournaments", "t-daily", "4");
    profile().addCollectionItem("tournaments", "t-old", "");
    run(MainMenuScene::createScene());
    EXPECT_EQ(facebookPopups, 1);
    EXPECT_EQ(wheels, 0);
    // Two tournaments are stored, but only t-daily is checked, once on entry and again after 30
    // seconds.
    EXPECT_EQ(checked, std::vector<std::string>{"t-daily"});
    stepSeconds(30.1f);
    EXPECT_EQ(checked.size(), 2u);

    // Back from a game in the same process: no second social popup; the fourth visit asks for a rating.
    auto rateShown = [this] {
        for (const auto& child : sceneChild<MainMenuScene>()->getChildren()) {
            if (dynamic_cast<RatemeAlert*>(child.get())) {
                return true;
            }
        }
        return false;
    };
    run(MainMenuScene::createScene());
    run(MainMenuScene::createScene());
    EXPECT_FALSE(rateShown());
    // A day and one second makes the wheel due, on the same visit that asks for the rating.
    host->now += 86401;
    run(MainMenuScene::createScene());
    EXPECT_TRUE(rateShown());
    EXPECT_EQ(facebookPopups, 1);
    EXPECT_EQ(wheels, 1);
}

TEST_F(MainMenuTest, GameButtonGoesThroughTheSplash) {
    run(MainMenuScene::createScene());
    ASSERT_TRUE(tap("roulette"));
    // The tap only asks for the scene change; a frame must pass before the splash is the running
    // scene.
    step();
    EXPECT_NE(sceneChild<LoadingSplash>(), nullptr);
}

TEST_F(MainMenuTest, ADraggedOffTouchOpensNothing) {
    run(MainMenuScene::createScene());
    auto* button = dynamic_cast<engine::Button*>(engine::findVisibleWidget("roulette"));
    ASSERT_NE(button, nullptr);
    // The touch begins but is cancelled instead of ending on the button: the dimmed colour 178
    // must return to white and no game may open.
    button->touchBegan(engine::Touch{});
    EXPECT_EQ(button->getColor(), (engine::Color3B{178, 178, 178}));
    button->touchCancelled(engine::Touch{});
    EXPECT_EQ(button->getColor(), engine::Color3B::White);
    step();
    EXPECT_EQ(sceneChild<LoadingSplash>(), nullptr);
}

using BottomBarTest = ShellTest;

TEST_F(BottomBarTest, TheCoinComesBackOnlyAfterTheHour) {
    struct Case {
        int64_t storedOffset; // stored time relative to the clock
        bool ready;
        const char* countdown;
    };
    // The countdown is 3600 minus the seconds since the stored time: 600 seconds ago leaves 3000,
    // shown as 00:50:00. At exactly 3600 the count is zero, but the coin is not ready until 3601.
    // A stored time ahead of the clock also counts as ready.
    const Case cases[] = {
        {0, false, "01:00:00"}, {-600, false, "00:50:00"}, {-3600, false, "00:00:00"},
        {-3601, true, nullptr}, {+100, true, nullptr},
    };
    for (const Case& c : cases) {
        profile().setUIntValue("DAILY_BONUS_TIME", static_cast<uint32_t>(host->now + c.storedOffset));
        auto bar = BottomBar::create();
        EXPECT_EQ(bar->isBonusReady(), c.ready) << c.storedOffset;
        EXPECT_EQ(bar->countdownLabel()->isVisible(), !c.ready);
        if (c.countdown) {
            EXPECT_EQ(bar->countdownLabel()->getString(), c.countdown);
        }
    }
}

TEST_F(BottomBarTest, ANewPlayerSeesTheCoinAndTheCountdownRunsOnTheTimer) {
    auto scene = engine::Scene::create();
    auto bar = BottomBar::create();
    scene->addChild(bar);
    run(scene);
    EXPECT_TRUE(bar->isBonusReady());
    EXPECT_TRUE(engine::ActionManager::shared().hasRunning()) << "the coin window shines";
    profile().setUIntValue("DAILY_BONUS_TIME", static_cast<uint32_t>(host->now));
    host->now += 1;
    // Half a second of frames lets the bar's timer run; the clock moved by one second, which
    // leaves 3599, or 00:59:59.
    stepSeconds(0.5f);
    EXPECT_FALSE(bar->isBonusReady());
    EXPECT_EQ(bar->countdownLabel()->getString(), "00:59:59");
    // Nothing turns unseen behind the countdown, so the frame loop may sleep.
    EXPECT_FALSE(engine::ActionManager::shared().hasRunning());
    profile().setUIntValue("DAILY_BONUS_TIME", static_cast<uint32_t>(host->now - 3601));
    stepSeconds(0.5f);
    EXPECT_TRUE(bar->isBonusReady());
    EXPECT_TRUE(engine::ActionManager::shared().hasRunning()) << "shining again";
}

} // namespace
} // namespace shelltest
