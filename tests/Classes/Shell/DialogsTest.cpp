/*
 * Opens the shell's dialogs over a running scene, presses or taps them, and checks what reaches
 * the profile, the services and the callbacks. A dialog is shown from a node of the scene, and the
 * first alert test confirms that it becomes a child of the scene itself, which is why dialogs are
 * counted among the scene's children. Closing takes time, so tests step frames before they expect
 * a dialog to be gone. The tables for prizes and coin columns are checked through static
 * functions, without stepping.
 */
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/ChestsView.h"
#include "Classes/Shell/CoinsRainView.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/RatemeAlert.h"
#include "Classes/Shell/RewardsAlert.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "hostbridge/Random.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/Stage.h"

namespace shelltest {
namespace {

class EconomyScene : public BaseScene {
public:
    static engine::Ref<EconomyScene> create() { return make<EconomyScene>(); }
};

class DialogsTest : public ShellTest {
protected:
    void SetUp() override {
        // The base setup comes first: it creates the resource folder that picture writes to and
        // resets the stage.
        ShellTest::SetUp();
        for (const char* path :
             {"ui/MainMenu/alert_box2.png", "ui/MainMenu/popup_back_5000.png", "ui/MainMenu/popup_back.png",
              "ui/MainMenu/popup_menu/popup2.png", "ui/Chests/bonus_chests_back.png"}) {
            picture(path, 800, 500);
        }
        for (const char* path : {"ui/MainMenu/alert_button_yes.png", "ui/MainMenu/alert_button_no.png",
                                 "ui/MainMenu/close_button.png", "ui/MainMenu/btnRateme2.png",
                                 "ui/MainMenu/popup_menu/watch.png", "ui/Chests/bonus_chests_in_1.png"}) {
            picture(path, 120, 70);
        }
        auto scene = engine::Scene::create();
        game = EconomyScene::create();
        scene->addChild(game);
        run(scene);
    }

    template <typename T> size_t count() const {
        size_t n = 0;
        for (const auto& child : running()->getChildren()) {
            n += dynamic_cast<T*>(child.get()) != nullptr;
        }
        return n;
    }

    engine::Ref<EconomyScene> game;
};

TEST_F(DialogsTest, AlertButtonsRunOnceAndNothingOnceHiding) {
    int32_t yes = 0, no = 0;
    auto alert = MessageAlert::create(
        "Leave the table?", true, "Yes", [&] { ++yes; }, "No", [&] { ++no; }, false, 0);
    alert->show(game.get(), 100);
    ASSERT_EQ(alert->getParent(), running());
    auto* action = dynamic_cast<engine::Button*>(engine::findVisibleWidget("action"));
    auto* second = dynamic_cast<engine::Button*>(engine::findVisibleWidget("actionNo"));
    press(action);
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(alert->isHiding());
    press(action);
    press(second);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    stepSeconds(0.25f);
    EXPECT_EQ(count<MessageAlert>(), 0u);
}

TEST_F(DialogsTest, TapOutsideClosesOnlyAnAlertWithoutContinuations) {
    auto waiting = MessageAlert::create(
        "Pick one", true, "Ok", [] {}, "", {}, false, 0);
    waiting->show(game.get(), 100);
    // The frame is 1366 by 768, so (5, 5) is a corner point beside the panel, while (683, 384)
    // below is the exact centre.
    engine::tapAt({5, 5});
    EXPECT_FALSE(waiting->isHiding());

    auto info = MessageAlert::create("Saved", false, "", {}, "", {}, false, 0);
    // Order 101 puts this alert above the waiting one, which is still open at 100, so the taps go
    // to this one.
    info->show(game.get(), 101);
    engine::tapAt({683, 384});
    EXPECT_FALSE(info->isHiding());
    engine::tapAt({5, 5});
    EXPECT_TRUE(info->isHiding());
}

TEST_F(DialogsTest, AnAmountOfZeroShowsNoIcon) {
    picture("ui/Shop/gem.png", 40, 40);
    auto plain = MessageAlert::create("Nothing", false, "", {}, "", {}, true, 0);
    auto paid = MessageAlert::create("Won", false, "", {}, "", {}, true, 1500);
    auto pictures = [](MessageAlert& alert) {
        size_t gems = 0;
        // The icons sit in the alert's first child, not in the alert itself.
        for (const auto& child : alert.getChildren().front()->getChildren()) {
            if (auto* picture = dynamic_cast<engine::Picture*>(child.get())) {
                gems += picture->getPath() == "ui/Shop/gem.png";
            }
        }
        return gems;
    };
    EXPECT_EQ(pictures(*plain), 0u);
    EXPECT_EQ(pictures(*paid), 1u);
}

TEST_F(DialogsTest, RatingPaysOnlyTheFirstTime) {
    int32_t storePages = 0;
    shellServices().rateMe = [&] { ++storePages; };
    profile().setCoins(0);
    for (int32_t i = 0; i < 2; ++i) {
        auto rate = RatemeAlert::create("");
        rate->show(game.get());
        press(dynamic_cast<engine::Button*>(engine::findVisibleWidget("rateme")));
        // The closed alert must be gone before the next round, or the search could return its
        // button again.
        stepSeconds(0.3f);
    }
    EXPECT_EQ(storePages, 2);
    EXPECT_EQ(profile().getCoins(), 5000u);
    EXPECT_TRUE(profile().isUserGivenRating());
}

TEST_F(DialogsTest, VideoOfferRecordsTheOfferOnlyWhenWatched) {
    int32_t videos = 0;
    shellServices().playRewardedVideo = [&] { ++videos; };
    profile().setRewardedPopupScreen(0);
    auto offer = RewardsAlert::create("");
    offer->show(game.get());
    engine::tapAt({5, 5});
    EXPECT_TRUE(offer->isHiding());
    // Closing without the video leaves the stored type at 0; pressing the button further down sets
    // it to 1.
    EXPECT_EQ(profile().typeRewardedPopupScreen(), 0u);
    stepSeconds(0.3f);

    auto watched = RewardsAlert::create("");
    watched->show(game.get());
    press(dynamic_cast<engine::Button*>(engine::findVisibleWidget("rewards")));
    EXPECT_EQ(videos, 1);
    EXPECT_EQ(profile().typeRewardedPopupScreen(), 1u);
}

TEST(ChestPrizeTest, PrizeTable) {
    struct Case {
        ChestsView::BonusType type;
        uint32_t r;
        int32_t level, multiplier, prize;
    };
    // An hourly prize grows with level and multiplier: draw 4 is worth 2000, times level 10, times
    // multiplier 5, gives 100000. In the slots rows draw 0 pays nothing, even at level 10.
    const Case cases[] = {
        {ChestsView::HourlyBonus, 0, 1, 1, 500},     {ChestsView::HourlyBonus, 2, 1, 1, 1000},
        {ChestsView::HourlyBonus, 4, 1, 1, 2000},    {ChestsView::HourlyBonus, 0, 10, 1, 5000},
        {ChestsView::HourlyBonus, 4, 10, 5, 100000}, {ChestsView::SlotsBonus, 0, 10, 5, 0},
        {ChestsView::SlotsBonus, 3, 1, 5, 500},      {ChestsView::SlotsBonus, 4, 1, 2, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChestsView::prizeFor(c.type, c.r, c.level, c.multiplier), c.prize) << c.r << " " << c.level;
    }
}

TEST_F(DialogsTest, AChestPaysOnceStampsTheHourAndCloses) {
    profile().setCoins(100);
    profile().setUIntValue("DAILY_BONUS_TIME", 0);
    bool closed = false;
    auto chests = ChestsView::create(ChestsView::HourlyBonus, [&] { closed = true; });
    chests->show(game.get());
    casino::queueDraws({4});
    ASSERT_TRUE(tap("chest1"));
    EXPECT_EQ(profile().getUIntValue("DAILY_BONUS_TIME", 0), static_cast<uint32_t>(host->now));
    EXPECT_EQ(cloudSaves, 1);
    // Later taps still find their chests but must not save again.
    ASSERT_TRUE(tap("chest0"));
    ASSERT_TRUE(tap("chest1"));
    EXPECT_EQ(cloudSaves, 1);

    // The stamp and the save are checked right after the tap, the coins after 1.6 seconds of
    // stepping; 3 more seconds must not pay them twice.
    stepSeconds(1.6f);
    const uint64_t prize = 4u * 500 * profile().getLevel();
    EXPECT_EQ(profile().getCoins(), 100 + prize);
    stepSeconds(3.0f);
    EXPECT_EQ(profile().getCoins(), 100 + prize);
    EXPECT_TRUE(closed);
    EXPECT_EQ(count<ChestsView>(), 0u);
}

TEST_F(DialogsTest, CelebrationEndsByItselfAndRunsItsContinuationOnce) {
    int32_t done = 0;
    auto party = CongratulationsView::create(CongratulationsView::Bonus, [&] { ++done; });
    party->show(game.get());
    EXPECT_FALSE(party->decorations().front()->isVisible());
    // 1.55 seconds are 93 frames and 0.6 are 36 more, so the end must fall between 1.55 and 2.15
    // seconds.
    stepSeconds(1.55f);
    EXPECT_EQ(done, 0);
    stepSeconds(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(party->getParent(), nullptr);

    // An empty continuation is allowed: the view still removes itself.
    auto quiet = CongratulationsView::create(CongratulationsView::LevelUp, {});
    quiet->show(game.get());
    stepSeconds(3.8f);
    EXPECT_EQ(quiet->getParent(), nullptr);
}

TEST_F(DialogsTest, LevelUpLineNamesTheCoinsAndTheTheme) {
    const int32_t bonus = profile().getLevelUpBonus();
    EXPECT_EQ(CongratulationsView::tipForLevelUp(4), "Got " + std::to_string(4 * bonus) + " Coins");
    shellServices().themeUnlockedOnLevel = [](uint32_t level) { return level == 5 ? "China" : ""; };
    EXPECT_EQ(CongratulationsView::tipForLevelUp(5),
              "Got " + std::to_string(5 * bonus) + " Coins, Unlocked China");
}

TEST_F(DialogsTest, CoinRainColumnsAndEnd) {
    // The limits belong to the higher step: 0.99 still gives 9 columns, 1.0 gives 12 and 2.0 gives
    // 24.
    const std::pair<float, int32_t> columns[] = {{0.5f, 9}, {0.99f, 9}, {1.0f, 12}, {1.99f, 12}, {2.0f, 24}};
    for (const auto& [intensity, count] : columns) {
        EXPECT_EQ(CoinsRainView::columnsFor(intensity), count) << intensity;
    }
    picture("effects/drop_coin_1.png", 55, 55);
    picture("effects/drop_coin_2.png", 55, 55);
    picture("effects/drop_coin_3.png", 55, 55);
    auto rain = CoinsRainView::create(0.5f);
    rain->show(game.get());
    step();
    ASSERT_NE(rain->coins().front(), nullptr);
    // The first coin at 136 and the last at 9 x 136 = 1224 fit nine columns spaced 136 apart.
    EXPECT_FLOAT_EQ(rain->coins().front()->getPositionX(), 136);
    EXPECT_FLOAT_EQ(rain->coins().back()->getPositionX(), 1224);
    for (float speed : rain->speeds()) {
        // Speeds run from -880 to -2480 in steps of 320, six possible values. A C++ remainder
        // keeps the sign of the dividend, so both sides are -240 for a valid speed.
        EXPECT_TRUE(speed <= -880 && speed >= -2480 && static_cast<int32_t>(speed) % 320 == -880 % 320)
            << speed;
    }
    stepSeconds(3.0f);
    EXPECT_NE(rain->getParent(), nullptr);
    // One long frame of 0.4 seconds carries the rain past its end, which therefore lies between
    // 3.0 and about 3.4 seconds.
    step(1, 0.4f);
    EXPECT_EQ(rain->getParent(), nullptr);
}

} // namespace
} // namespace shelltest
