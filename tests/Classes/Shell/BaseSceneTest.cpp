/*
 * Tests how value changes made through a scene reach the profile, the cloud save and the backend.
 * A test either calls a scene that it created itself or first makes one the running scene, which
 * is what the static lookup and the scene timer depend on. The cloudSaves counter of the fixture
 * tells how often a save was asked for.
 */
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Stage.h"

#include <limits>

namespace shelltest {
namespace {

class EconomyScene : public BaseScene {
public:
    static engine::Ref<EconomyScene> create() { return make<EconomyScene>(); }
};

engine::Ref<engine::Scene> economyScene() {
    // The economy scene is the second child, behind a plain node, so a lookup that looks only at
    // the first child would fail.
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(engine::Node::create());
    scene->addChild(EconomyScene::create());
    return scene;
}

using BaseSceneTest = ShellTest;

TEST_F(BaseSceneTest, ChangesApplyAndEveryCallSaves) {
    profile().setCoins(1000);
    profile().setGems(10);
    auto scene = EconomyScene::create();
    const uint32_t experience = profile().getExperience();

    scene->increasePlayerValues(-400, 5, 30, false);
    EXPECT_EQ(profile().getCoins(), 600u);
    EXPECT_EQ(profile().getGems(), 15u);
    EXPECT_EQ(profile().getExperience(), experience + 30);

    // A debit the balance does not cover is refused; the experience still counts.
    scene->increasePlayerValues(-601, -16, 5, false);
    EXPECT_EQ(profile().getCoins(), 600u);
    EXPECT_EQ(profile().getGems(), 15u);
    EXPECT_EQ(profile().getExperience(), experience + 35);

    // The smallest 32-bit value has no positive counterpart in 32 bits, so negating it there would
    // overflow; it must still be refused as a debit.
    scene->increasePlayerValues(std::numeric_limits<int32_t>::min(), 0, 0, true);
    EXPECT_EQ(profile().getCoins(), 600u);

    scene->increasePlayerValues(0, 0, 0, false);
    // Four calls, four saves: the refused debits and the call with nothing but zeros count too.
    EXPECT_EQ(cloudSaves, 4);
}

TEST_F(BaseSceneTest, FindsTheRunningEconomySceneOnly) {
    EXPECT_EQ(BaseScene::findBaseScene(), nullptr);
    run(economyScene());
    EXPECT_NE(dynamic_cast<EconomyScene*>(BaseScene::findBaseScene()), nullptr);
    run(engine::Scene::create());
    EXPECT_EQ(BaseScene::findBaseScene(), nullptr);
}

TEST_F(BaseSceneTest, RewardsReachTheProfileWithOrWithoutAScene) {
    profile().setCoins(0);
    BaseScene::creditPlayer(500, 2);
    EXPECT_EQ(profile().getCoins(), 500u);
    EXPECT_EQ(cloudSaves, 1);

    run(economyScene());
    BaseScene::creditPlayer(250, 0);
    EXPECT_EQ(profile().getCoins(), 750u);
    EXPECT_EQ(cloudSaves, 2);
}

TEST_F(BaseSceneTest, PumpBeatsWhileTheSceneRuns) {
    int32_t beats = 0;
    shellServices().updateCloudSave = [&] { ++beats; };
    run(economyScene());
    step(29);
    EXPECT_EQ(beats, 0);
    step(1);
    EXPECT_EQ(beats, 1);
    stepSeconds(2);
    // Two seconds are 120 frames and a beat comes after 30, so 4 beats join the first one.
    EXPECT_EQ(beats, 5);
    run(engine::Scene::create());
    stepSeconds(2);
    EXPECT_EQ(beats, 5);
}

TEST_F(BaseSceneTest, ForeignChangesGoToTheBackend) {
    std::vector<ForeignPlayerChange> sent;
    shellServices().addCoinsToOtherPlayers = [&](const std::vector<ForeignPlayerChange>& changes) {
        sent = changes;
    };
    EconomyScene::create()->increaseForeignPlayersValues({{"A1", -300}, {"B2", 300}});
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].playerId, "A1");
    EXPECT_EQ(sent[1].coins, 300);
}

} // namespace
} // namespace shelltest
