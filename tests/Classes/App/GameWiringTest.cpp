// What every host gets from the game's wiring: the host's answers wait for the game's thread, and a
// cipher key that the profile cannot take stops the start.

#include "Classes/App/AppWiring.h"
#include "Classes/Shell/MainMenuScene.h"
#include "hostbridge/HostAnswers.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include <thread>

namespace {

using shelltest::ShellTest;

constexpr const char* kSmallestPack = "com.wrenhaze.games.brassmarigol.emberhall.iap6";
constexpr uint64_t kSmallestPackCoins = 25'000;

class GameWiringTest : public ShellTest {
protected:
    app::GameSetup setup() const { return {folder, resources, {}, "127.0.0.1"}; }
};

TEST_F(GameWiringTest, AnAnswerFromTheHostsThreadIsCarriedOutOnTheGamesThreadBeforeTheNextFrame) {
    std::string error;
    ASSERT_TRUE(app::wireGame(setup(), error)) << error;
    run(MainMenuScene::createScene());
    const uint64_t before = profile().getCoins();

    std::thread store([] { hostbridge::onPurchaseComplete(kSmallestPack); });
    store.join();
    EXPECT_EQ(profile().getCoins(), before);
    step();
    EXPECT_EQ(profile().getCoins(), before + kSmallestPackCoins);
}

TEST_F(GameWiringTest, ACipherKeyThatTheProfileCannotTakeStopsTheStart) {
    app::GameSetup bad = setup();
    bad.settings.profileCipherKey = "too short";
    std::string error;
    EXPECT_FALSE(app::wireGame(bad, error));
    EXPECT_EQ(error, "the profile cipher key in the settings must be 16 printable characters");
}

} // namespace
