// Coming back to the game with an online scene running: a minute away resumes; a second more
// restarts at the loading screen and leaves nothing of the online session behind.

#include "Classes/App/AppDelegate.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Shell/LoadingScene.h"
#include "Classes/Shell/MainMenuScene.h"
#include "platform/engine/Storage.h"
#include "realtime/Client.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace {

using shelltest::ShellTest;

class AppDelegateTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Storage::setWritablePath(folder);
        run(MainMenuScene::createScene());
        auto* online = GameHandler::getInstance();
        online->setRunningScene(GameHandler::CapsaTable);
        online->setConnected(true);
        online->saveSessionID(41);
        online->saveRoomID("room-7");
    }
    void TearDown() override {
        Realtime::Client::terminate();
        GameHandler::getInstance()->setRunningScene(GameHandler::OutsideCapsa);
        ShellTest::TearDown();
    }

    // Leaves for that many seconds of the game clock and comes back.
    void awayFor(int32_t seconds) {
        app.didEnterBackground();
        host->now += seconds;
        app.willEnterForeground();
        step(2);
    }

    AppDelegate app;
};

TEST_F(AppDelegateTest, AMinuteAwayFromAnOnlineSceneResumesIt) {
    awayFor(AppDelegate::kOnlineRestartAfterSeconds);
    EXPECT_NE(sceneChild<MainMenuScene>(), nullptr);
    auto* online = GameHandler::getInstance();
    EXPECT_EQ(online->getRunningScene(), GameHandler::CapsaTable);
    EXPECT_TRUE(online->isConnected());
    EXPECT_EQ(online->loadSessionID(), 41);
}

TEST_F(AppDelegateTest, LongerAwayFromAnOnlineSceneRestartsWithoutTheSession) {
    // A room client exists: it is let go of as well.
    Realtime::Client::initialize("key", "secret", "127.0.0.1");
    awayFor(AppDelegate::kOnlineRestartAfterSeconds + 1);
    EXPECT_NE(sceneChild<LoadingScene>(), nullptr);
    auto* online = GameHandler::getInstance();
    EXPECT_EQ(online->getRunningScene(), GameHandler::OutsideCapsa);
    EXPECT_FALSE(online->isConnected());
    EXPECT_EQ(online->loadSessionID(), 0);
    EXPECT_EQ(online->loadRoomID(), "");
}

TEST_F(AppDelegateTest, WithoutAnOnlineSceneOnlyFiveMinutesRestart) {
    GameHandler::getInstance()->setRunningScene(GameHandler::OutsideCapsa);
    awayFor(AppDelegate::kOnlineRestartAfterSeconds + 1);
    EXPECT_NE(sceneChild<MainMenuScene>(), nullptr);
    awayFor(AppDelegate::kRestartAfterSeconds);
    EXPECT_NE(sceneChild<MainMenuScene>(), nullptr);
    awayFor(AppDelegate::kRestartAfterSeconds + 1);
    EXPECT_NE(sceneChild<LoadingScene>(), nullptr);
    // The stored session of a game that is not running is not the restart's business.
    EXPECT_EQ(GameHandler::getInstance()->loadSessionID(), 41);
}

} // namespace
