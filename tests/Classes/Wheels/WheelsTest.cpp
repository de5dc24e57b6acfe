/*
 * Plays both wheel popups as a player would, by tapping named widgets and stepping time, then
 * compares the profile, the wheel's resting angle and the popups in the scene. Draws are queued
 * before the tap on spin, since that tap starts the turn. The waits matter: a spin is checked once
 * during its turn, again about seven seconds after the tap, and last when the popup has given way.
 */
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Wheels/MegaWheelBonus.h"
#include "Classes/Wheels/Rules/WheelSpin.h"
#include "Classes/Wheels/WheelBonus.h"
#include "hostbridge/Random.h"
#include "platform/engine/Label.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace shelltest {
namespace {

// Gives each test a running scene of its own, with the pictures for both wheels and the alert
// named beforehand.
class WheelsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/Wheel/wheelbonus_back.png", 1366, 768);
        picture("ui/Wheel/wheelbonus_wheel.png", 520, 520);
        picture("ui/Wheel/wheelbonus_button.png", 160, 160);
        picture("ui/Wheel/mega_wheelbonus_back.png", 1366, 768);
        picture("ui/Wheel/mega_wheelbonus_wheel.png", 520, 520);
        picture("ui/Wheel/mega_wheelbonus_button.png", 160, 160);
        picture("ui/Wheel/mega_close.png", 60, 60);
        picture("ui/MainMenu/alert_box2.png", 700, 400);
        picture("ui/MainMenu/alert_button_yes.png", 200, 80);
        picture("ui/MainMenu/alert_button_no.png", 200, 80);
        scene = engine::Scene::create();
        run(scene);
    }

    // Null when the scene holds no such popup, which the tests use to show that one has closed.
    template <typename T> T* shown() const { return sceneChild<T>(); }

    // The segment that the pointer shows once the wheel has stopped.
    static int restingSegment(const PrizeWheel& wheel) {
        // Works from the angle the wheel really rests at, so a prize that does not match the
        // picture is caught.
        return WheelSpin::segmentUnderPointer(wheel.getWheel()->getRotation());
    }

    engine::Ref<engine::Scene> scene;
};

TEST_F(WheelsTest, DailyWheelStopsOnTheSegmentItCreditsThenHandsOverToTheMegaWheel) {
    struct Case {
        uint32_t segment;
        uint64_t coins;
        uint32_t gems;
        const char* said;
    };
    // The cases cover the plural and the single gem, the comma in thousands, and the first and
    // last segments.
    const Case cases[] = {{0, 0, 3, "You won 3 Gems"},
                          {7, 8000, 0, "You won 8,000 Coins"},
                          {13, 1000, 0, "You won 1,000 Coins"},
                          {9, 0, 1, "You won 1 Gem"}};
    for (const Case& c : cases) {
        profile().setCoins(500);
        profile().setGems(10);
        profile().setWheelBonusTime(0);
        WheelBonus::create()->show(scene.get());
        WheelBonus* daily = shown<WheelBonus>();
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(daily->getLocalZOrder(), PrizeWheel::PopupZ);

        // The first value chooses the segment, so it has to stay in front of the others.
        casino::queueDraws({c.segment, 2, 4});
        ASSERT_TRUE(tap("spin"));
        stepSeconds(3);
        // Pressing again during the turn changes nothing: one prize per popup.
        ASSERT_TRUE(tap("spin"));
        // Three seconds in, the coins have not moved: the prize is credited later than the tap.
        EXPECT_EQ(profile().getCoins(), 500u);
        stepSeconds(4.1f);
        EXPECT_EQ(restingSegment(*daily), static_cast<int>(c.segment));
        // For segment 7 this is 500 + 8000 = 8500 coins, with the gems still at 10.
        EXPECT_EQ(profile().getCoins(), 500 + c.coins) << c.segment;
        EXPECT_EQ(profile().getGems(), 10 + c.gems) << c.segment;
        EXPECT_EQ(profile().getWheelBonusTime(), static_cast<uint32_t>(host->now));
        // The coins rain for every prize: the popup says which it was.
        const auto* said = daily->getBackground()->getChildByName<engine::Label>("prize");
        ASSERT_NE(said, nullptr) << c.segment;
        EXPECT_EQ(said->getString(), c.said);
        // A tap after the wheel has stopped must not pay a second time either.
        ASSERT_TRUE(tap("spin"));
        EXPECT_EQ(profile().getCoins(), 500 + c.coins);

        // The daily popup closes by itself within this time, and the mega wheel is there without a
        // further tap.
        stepSeconds(2.6f);
        EXPECT_EQ(shown<WheelBonus>(), nullptr);
        MegaWheelBonus* mega = shown<MegaWheelBonus>();
        ASSERT_NE(mega, nullptr);
        // Clears the scene, so that the next case does not find this popup.
        mega->removeFromParent();
    }
}

TEST_F(WheelsTest, MegaWheelCostsTwentyFiveGemsAndStopsOnTheFifteenfoldPrize) {
    struct Case {
        uint32_t segment;
        uint64_t coins;
        uint32_t gems;
    };
    const Case cases[] = {{7, 120000, 0}, {0, 0, 45}, {4, 75000, 0}};
    for (const Case& c : cases) {
        profile().setCoins(0);
        // Exactly the price, so the balance afterwards is the prize alone: segment 0 must leave 45
        // gems, not 70.
        profile().setGems(25);
        profile().setWheelBonusTime(1);
        // Moves the clock on, so that the time stored by this spin differs from the one of the
        // case before.
        host->now += 10;
        MegaWheelBonus::create()->show(scene.get());
        MegaWheelBonus* mega = shown<MegaWheelBonus>();
        ASSERT_NE(mega, nullptr);
        casino::queueDraws({c.segment});
        ASSERT_TRUE(tap("spin"));
        // The price is taken at the tap, before the wheel has stopped.
        EXPECT_EQ(profile().getGems(), 0u);
        stepSeconds(1);
        // Once the paid turn runs, closing would lose the prize: it does nothing.
        ASSERT_TRUE(tap("close"));
        stepSeconds(6.1f);
        // The same popup must still be there after the tap on close.
        ASSERT_EQ(shown<MegaWheelBonus>(), mega);
        EXPECT_EQ(restingSegment(*mega), static_cast<int>(c.segment));
        EXPECT_EQ(profile().getCoins(), c.coins);
        EXPECT_EQ(profile().getGems(), c.gems);
        EXPECT_EQ(profile().getWheelBonusTime(), static_cast<uint32_t>(host->now));
        // No second paid spin in the same popup.
        profile().setGems(100);
        // With 100 gems the price is no obstacle, so it is the finished spin that makes this tap
        // do nothing.
        ASSERT_TRUE(tap("spin"));
        EXPECT_EQ(profile().getGems(), 100u);
        stepSeconds(2.6f);
        EXPECT_EQ(shown<MegaWheelBonus>(), nullptr);
    }
}

TEST_F(WheelsTest, MegaWheelWithoutTheGemsOffersTheShopAndCanStillBeSpunOrClosedForFree) {
    int32_t shopZ = -1;
    // Stands in for the shop and records only the height it was asked to open at; -1 would mean it
    // was never called.
    shellServices().showShop = [&](engine::Node*, int32_t z) { shopZ = z; };
    // One gem short of the price.
    profile().setGems(24);
    profile().setWheelBonusTime(7);
    MegaWheelBonus::create()->show(scene.get());
    ASSERT_TRUE(tap("spin"));
    MessageAlert* alert = shown<MessageAlert>();
    ASSERT_NE(alert, nullptr);
    // The alert must lie above the popup that raised it, and the shop, at one above the popup,
    // must cover the wheel too.
    EXPECT_EQ(alert->getLocalZOrder(), PrizeWheel::PopupZ + 100);
    EXPECT_EQ(profile().getGems(), 24u);
    ASSERT_TRUE(tap("action"));
    EXPECT_EQ(shopZ, PrizeWheel::PopupZ + 1);

    stepSeconds(0.5f);
    ASSERT_TRUE(tap("spin"));
    // This button is found only while an alert is showing, so the second spin must offer the shop
    // as well.
    ASSERT_TRUE(tap("actionNo"));
    stepSeconds(0.5f);
    EXPECT_FALSE(shown<MegaWheelBonus>()->hasSpun());

    ASSERT_TRUE(tap("close"));
    stepSeconds(0.3f);
    EXPECT_EQ(shown<MegaWheelBonus>(), nullptr);
    EXPECT_EQ(profile().getGems(), 24u);
    // Closing without a spin leaves the stored time alone, so it does not count as a turn of the
    // wheel.
    EXPECT_EQ(profile().getWheelBonusTime(), 7u);
}

TEST_F(WheelsTest, AWheelShownFromANodeOutsideAnySceneGoesNowhere) {
    engine::Ref<engine::Node> loose = engine::Node::create();
    // Held by a reference of its own, because no parent keeps the wheel alive for the check below.
    engine::Ref<WheelBonus> wheel = WheelBonus::create();
    wheel->show(loose.get());
    EXPECT_EQ(wheel->getParent(), nullptr);
}

} // namespace
} // namespace shelltest
