/*
 * Drives the loading screen from logo to main menu with fake login services, and the splash that
 * stands between two screens. The login result comes as a named event on the shared event centre:
 * a ready event leads through a transition to the menu, an error event to an alert with a retry.
 * Time moves only when a test steps frames, so waits are checked shortly before and after their
 * limits. The splash tests check its frames, its single save and the scene it builds.
 */
#include "Classes/Shell/LoadingScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/MainMenuScene.h"
#include "Classes/Shell/MessageAlert.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/EventCenter.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Transition.h"

#include <fmt/format.h>

namespace shelltest {
namespace {

class LoadingTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // These go in after the base setup, which replaces the services with fresh ones; earlier
        // entries would be lost.
        shellServices().loginWithDeviceId = [this] { ++deviceLogins; };
        shellServices().loginWithFacebook = [this](const std::string& token) { tokens.push_back(token); };
    }

    LoadingScene* loading() const { return sceneChild<LoadingScene>(); }
    size_t alerts() const {
        size_t count = 0;
        for (const auto& child : running()->getChildren()) {
            count += dynamic_cast<MessageAlert*>(child.get()) != nullptr;
        }
        return count;
    }

    int32_t deviceLogins = 0;
    std::vector<std::string> tokens;
};

TEST_F(LoadingTest, LogsInAfterTwoAndAHalfSecondsAndHoldsTheLogoForTwo) {
    run(LoadingScene::createScene());
    stepSeconds(2.4f);
    EXPECT_EQ(deviceLogins, 0);
    stepSeconds(0.2f);
    EXPECT_EQ(deviceLogins, 1);
    EXPECT_TRUE(tokens.empty());

    engine::EventCenter::shared().dispatch("PLAYFAB_READY");
    // The change is asked for in one frame and takes effect before the next.
    step(2);
    ASSERT_NE(dynamic_cast<engine::Transition*>(running()), nullptr);
    stepSeconds(1.1f);
    EXPECT_NE(sceneChild<MainMenuScene>(), nullptr);
}

TEST_F(LoadingTest, AnEarlyLoginStillShowsTheLogoForTwoSeconds) {
    run(LoadingScene::createScene());
    stepSeconds(0.5f);
    engine::EventCenter::shared().dispatch("PLAYFAB_READY");
    // 0.5 + 1.4 is 1.9 seconds, just short of the logo's two; the 0.2 below pass the limit.
    stepSeconds(1.4f);
    EXPECT_NE(loading(), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Transition*>(running()), nullptr);
    stepSeconds(0.2f);
    EXPECT_NE(dynamic_cast<engine::Transition*>(running()), nullptr);
}

TEST_F(LoadingTest, EachFailureShowsAnAlertWhoseRetryLogsInAgain) {
    picture("ui/MainMenu/alert_box2.png", 860, 500);
    picture("ui/MainMenu/alert_button_yes.png", 120, 70);
    run(LoadingScene::createScene());
    stepSeconds(2.6f);
    engine::EventCenter::shared().dispatch("PLAYFAB_LOGIN_ERROR");
    engine::EventCenter::shared().dispatch("PLAYFAB_LOGIN_ERROR");
    EXPECT_EQ(alerts(), 2u);
    ASSERT_TRUE(tap("action"));
    // The first login came from the timer after 2.5 seconds, the second from the retry button.
    EXPECT_EQ(deviceLogins, 2);
    stepSeconds(0.3f);
    EXPECT_EQ(alerts(), 1u);
}

TEST_F(LoadingTest, NoBackendIsAFailedLoginNotSilence) {
    shellServices().loginWithDeviceId = {};
    run(LoadingScene::createScene());
    stepSeconds(2.6f);
    EXPECT_EQ(alerts(), 1u);
}

TEST_F(LoadingTest, StoredSocialIdTriesTheTokenThenFallsBackToTheDevice) {
    profile().setFBUserID("fb-7");
    bool open = false;
    shellServices().facebookIsLoggedIn = [&] { return open; };
    shellServices().facebookAccessToken = [] { return std::string("token-7"); };
    std::function<void(bool)> answer;
    // The callback is kept, not called, so the test chooses when the social login answers.
    shellServices().facebookLogin = [&](std::function<void(bool)> done) { answer = std::move(done); };

    run(LoadingScene::createScene());
    stepSeconds(2.6f);
    ASSERT_TRUE(answer);
    EXPECT_EQ(loading()->attemptsLeft(), 2);
    // A cancelled social login does not leave the player at the logo.
    answer(false);
    step();
    EXPECT_EQ(deviceLogins, 1);

    // A retry with the session still closed waits half a second per attempt, then uses the device.
    loading()->connectPlayfab(0);
    EXPECT_EQ(loading()->attemptsLeft(), 1);
    // The timer's name carries the number of attempts left: pf_initialize1, then pf_initialize0
    // half a second later, then the device login.
    EXPECT_TRUE(loading()->isScheduled("pf_initialize1"));
    stepSeconds(0.5f);
    EXPECT_TRUE(loading()->isScheduled("pf_initialize0"));
    stepSeconds(0.5f);
    EXPECT_EQ(deviceLogins, 2);
    EXPECT_TRUE(tokens.empty());

    open = true;
    loading()->connectPlayfab(0);
    // After those attempts even an open session no longer leads to a token login: the third device
    // login comes at once.
    EXPECT_EQ(deviceLogins, 3);
}

TEST_F(LoadingTest, AnOpenSessionLogsInWithItsTokenAndAnEmptyTokenFallsBack) {
    profile().setFBUserID("fb-7");
    std::string token = "token-7";
    shellServices().facebookIsLoggedIn = [] { return true; };
    shellServices().facebookAccessToken = [&] { return token; };
    run(LoadingScene::createScene());
    stepSeconds(2.6f);
    EXPECT_EQ(tokens, std::vector<std::string>{"token-7"});
    // The token is read again at each connect. Empty now, it is not sent, so the list stays at one
    // entry and the device login steps in.
    token.clear();
    loading()->connectPlayfab(0);
    EXPECT_EQ(tokens.size(), 1u);
    EXPECT_EQ(deviceLogins, 1);
}

TEST_F(LoadingTest, ALeftScreenHearsNoMoreEvents) {
    run(LoadingScene::createScene());
    // Replacing the scene must also end its event subscriptions, or the dispatches below would
    // reach a screen that has been left.
    run(engine::Scene::create());
    engine::EventCenter::shared().dispatch("PLAYFAB_LOGIN_ERROR");
    engine::EventCenter::shared().dispatch("PLAYFAB_READY");
    step();
    EXPECT_EQ(alerts(), 0u);
}

using SplashTest = ShellTest;

TEST_F(SplashTest, FramesStopAtTheFirstGap) {
    for (int32_t n = 1; n <= 12; ++n) {
        picture(fmt::format("ui/Loading/loading{:02}.png", n), 40, 40);
    }
    // Number 13 is missing, so picture 14 must not count: the frames end at 12.
    picture("ui/Loading/loading14.png", 40, 40);
    run(LoadingSplash::createScene(LoadingSplash::RouletteCities, ""));
    ASSERT_NE(sceneChild<LoadingSplash>(), nullptr);
    EXPECT_EQ(sceneChild<LoadingSplash>()->frameCount(), 12u);
}

TEST_F(SplashTest, SavesOnceAndBuildsTheTargetAfterHalfASecond) {
    std::vector<std::string> built;
    auto scene = engine::Scene::create();
    shellServices().sceneBuilders[LoadingSplash::BlackjackGame] = [&](const std::string& parameter) {
        built.push_back(parameter);
        return scene;
    };
    run(LoadingSplash::createScene(LoadingSplash::BlackjackGame, "city3"));
    EXPECT_EQ(cloudSaves, 1);
    // 0.48 seconds are 29 frames and 0.1 more make 35; the half second lies between them, at frame
    // 30.
    stepSeconds(0.48f);
    EXPECT_TRUE(built.empty());
    stepSeconds(0.1f);
    EXPECT_EQ(built, std::vector<std::string>{"city3"});
    EXPECT_EQ(running(), scene.get());
    EXPECT_EQ(cloudSaves, 1);
}

TEST_F(SplashTest, AStallSwitchesOnTheFirstFrameAndAMissingScreenLeadsToTheMenu) {
    run(LoadingSplash::createScene(LoadingSplash::CapsaLobby, ""));
    // One frame of 0.6 seconds passes the half second at once, and the new scene is in place after
    // the next. No builder is set for CapsaLobby, so the menu takes its place.
    step(1, 0.6f);
    step();
    EXPECT_NE(sceneChild<MainMenuScene>(), nullptr);
}

} // namespace
} // namespace shelltest
