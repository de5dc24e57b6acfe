/*
 * Drags a chip of the casino war table with injected touches and checks the magnifier that
 * accompanies it on small screens. Screen size and density are set on the shared Stage before the
 * scene is built, and they decide whether a magnifier appears. A drag runs through Began, Moved
 * and Ended, with one step after each, and ends either in a refused drop or in a bet. Because the
 * Stage outlives a test, whatever is changed on it has to be put back.
 */
#include "Classes/Cards/CasinowarGameScene.h"
#include "Classes/Cards/CoinToken.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Stage.h"

namespace shelltest {
namespace {

using engine::Stage;
using engine::TouchPhase;
using engine::Vec2;

struct Screen {
    int32_t width;
    int32_t height;
    float dpi;
};
constexpr Screen kPhone{2340, 1080, 440};  // about 5.9 inches
constexpr Screen kDesktop{1366, 768, 160}; // about 9.8 inches
constexpr float kDesktopDensity = 160;

// The war table's chip column on a screen of the given size; the magnifier is the source chip's.
class ChipMagnifierTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/CasinoWar/casinowar_table.png", 1366, 768);
        picture("ui/Roulette/magnifier.png", 220, 220);
        for (int32_t skin = 0; skin < 4; ++skin) {
            picture("ui/Roulette/coin_blank" + std::to_string(skin) + ".png", 96, 96);
        }
        profile().setCoins(20000);
        profile().setLevel(5);
    }
    // The density belongs to the shared Stage and would otherwise carry over into tests that
    // expect a desktop.
    void TearDown() override {
        Stage::shared().setDensity(kDesktopDensity);
        ShellTest::TearDown();
    }

    void open(Screen screen) {
        Stage::shared().setFrameSize(screen.width, screen.height);
        Stage::shared().setDensity(screen.dpi);
        run(CasinowarGameScene::createScene("city1"));
        step();
    }
    CasinowarGameScene* table() { return sceneChild<CasinowarGameScene>(); }
    CoinToken* chip() { return table()->chips().front().get(); }
    // A node's position is relative to its parent, so the parent does the conversion. This puts
    // the chip, its copy and the magnifier in the same coordinates as the touches.
    static Vec2 worldOf(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void touch(TouchPhase phase, Vec2 at) {
        Stage::shared().injectTouch(phase, at);
        step();
    }
};

// The size is the diagonal in pixels divided by the density. 624 x 832 has a diagonal of 1040: at
// 161 dpi that is about 6.46 inches and a phone, at 160 dpi exactly 6.5 and no longer one.
TEST(ChipMagnifierScreen, OnlyAScreenUnderSixAndAHalfInchesIsAPhone) {
    struct Case {
        Screen screen;
        bool phone;
    };
    for (const Case& c :
         {Case{kPhone, true}, Case{kDesktop, false}, Case{{2048, 1536, 264}, false},
          Case{{1334, 750, 326}, true}, Case{{624, 832, 161}, true}, Case{{624, 832, 160}, false}}) {
        Stage::shared().setFrameSize(c.screen.width, c.screen.height);
        Stage::shared().setDensity(c.screen.dpi);
        EXPECT_EQ(CoinToken::IsPhoneSizeDevice(), c.phone)
            << c.screen.width << "x" << c.screen.height << " at " << c.screen.dpi;
    }
    // This test does not use the fixture, so it has to restore the Stage itself.
    Stage::shared().setFrameSize(kDesktop.width, kDesktop.height);
    Stage::shared().setDensity(kDesktopDensity);
}

TEST_F(ChipMagnifierTest, OnAPhoneTheMagnifierFollowsTheFingerAndGoesOnRelease) {
    open(kPhone);
    const Vec2 start = worldOf(chip());
    touch(TouchPhase::Began, start);
    ASSERT_NE(chip()->magnifierView(), nullptr);
    ASSERT_NE(chip()->magnifierPicture(), nullptr);
    ASSERT_NE(chip()->draggedCopy(), nullptr);
    EXPECT_EQ(chip()->magnifierView()->getContentSize(), engine::Size(200, 200));
    // Up and to the right of the finger, framed by its picture, and all three shown again after
    // the off-screen drawing.
    EXPECT_EQ(worldOf(chip()->magnifierView()), start + CoinToken::MagnifierOffset);
    EXPECT_EQ(worldOf(chip()->magnifierPicture()), start + CoinToken::MagnifierOffset);
    EXPECT_TRUE(chip()->magnifierView()->isVisible());
    EXPECT_TRUE(chip()->magnifierPicture()->isVisible());
    EXPECT_TRUE(chip()->draggedCopy()->isVisible());

    // Over open felt, away from every betting spot.
    const Vec2 felt{1200, 450};
    // The magnifier keeps its offset from the finger, while the copy of the chip stays exactly
    // under it.
    for (Vec2 at : {Vec2{start.x + 60, start.y + 40}, felt}) {
        touch(TouchPhase::Moved, at);
        ASSERT_NE(chip()->magnifierView(), nullptr);
        EXPECT_EQ(worldOf(chip()->magnifierView()), at + CoinToken::MagnifierOffset);
        EXPECT_EQ(worldOf(chip()->magnifierPicture()), at + CoinToken::MagnifierOffset);
        EXPECT_EQ(worldOf(chip()->draggedCopy()), at);
    }
    // The scene is drawn magnified and put back as it was.
    EXPECT_EQ(running()->getScale(), 1.0f);
    EXPECT_EQ(running()->getPosition(), Vec2(0, 0));

    // Taken before the release, because the chip gives up its pointer to the copy at once while
    // the copy itself lives on until it has flown back. The weak reference shows both the flight
    // and its end without keeping the copy alive.
    engine::WeakRef<CoinToken> copy(chip()->draggedCopy());
    touch(TouchPhase::Ended, felt);
    EXPECT_EQ(chip()->magnifierView(), nullptr);
    EXPECT_EQ(chip()->magnifierPicture(), nullptr);
    EXPECT_EQ(chip()->draggedCopy(), nullptr);
    ASSERT_TRUE(copy.get()) << "refused, the copy flies back";
    // The extra tenth of a second lets the flight finish and the copy be released.
    stepSeconds(CoinToken::FlyBackSeconds + 0.1f);
    EXPECT_FALSE(copy.get());
    EXPECT_EQ(profile().getCoins(), 20000u);
}

TEST_F(ChipMagnifierTest, OnAPhoneADroppedChipBetsAndTakesTheMagnifierAway) {
    open(kPhone);
    const engine::Rect main = CasinowarGameScene::areaRect(CasinowarRules::Main);
    touch(TouchPhase::Began, worldOf(chip()));
    touch(TouchPhase::Moved, {main.midX(), main.midY()});
    ASSERT_NE(chip()->magnifierView(), nullptr);
    touch(TouchPhase::Ended, {main.midX(), main.midY()});
    EXPECT_EQ(chip()->magnifierView(), nullptr);
    EXPECT_EQ(chip()->magnifierPicture(), nullptr);
    // The stake must match the chip that was dragged, and it is there right after the release,
    // without waiting for any animation.
    EXPECT_EQ(table()->round().getStake(CasinowarRules::Main), chip()->getTotalValue());
}

TEST_F(ChipMagnifierTest, OnTheDesktopNoMagnifierIsShown) {
    open(kDesktop);
    const Vec2 start = worldOf(chip());
    touch(TouchPhase::Began, start);
    // Dragging itself works as on a phone; only the magnifier and its picture are missing.
    ASSERT_NE(chip()->draggedCopy(), nullptr);
    EXPECT_EQ(chip()->magnifierView(), nullptr);
    touch(TouchPhase::Moved, {1200, 450});
    EXPECT_EQ(chip()->magnifierView(), nullptr);
    EXPECT_EQ(chip()->magnifierPicture(), nullptr);
    touch(TouchPhase::Ended, {1200, 450});
}

} // namespace
} // namespace shelltest
