#include "Classes/Profile/GameConstants.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/RatemeAlert.h"
#include "Classes/Shell/TextHelpers.h"
#include "Classes/Slots/FreeSpinView.h"
#include "Classes/Slots/JackpotPanel.h"
#include "Classes/Slots/Rules/SlotsPayout.h"
#include "Classes/Slots/SlotsServices.h"
#include "hostbridge/Random.h"
#include "platform/engine/Stage.h"
#include "tests/Classes/Slots/SlotsTestSupport.h"

#include <algorithm>
#include <random>
#include <utility>

namespace slotstest {
namespace {

class SlotsGameSceneTest : public SlotsTest {
protected:
    void TearDown() override {
        casino::setRandomSource({});
        slotsServices() = SlotsServices();
        SlotsTest::TearDown();
    }
};

// The symbols on screen when the reels stop are the ones paid: over many seeded spins, and over a
// forced five-Diamond spin that pays the jackpot, the win and the credited coins follow from the
// pictures inside the reel windows alone.
TEST_F(SlotsGameSceneTest, SymbolsShownWhenTheReelsStopAreTheOnesPaid) {
    std::mt19937 generator(20240611);
    casino::setRandomSource([&generator] { return static_cast<uint32_t>(generator()); });
    ASSERT_NE(open(), nullptr);
    int32_t wins = 0;
    for (int32_t spin = 0; spin < 60; ++spin) {
        if (spin == 59) {
            // Diamond on every reel, each at its first place on the strip: the bottom row wins.
            casino::queueDraws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        }
        const uint32_t jackpot = profile().getSlotsJackpot();
        const uint64_t before = profile().getCoins();
        const bool freeSpin = scene->isFreeSpin();
        if (!freeSpin) {
            pressButton("spin");
        }
        const uint64_t staked = before - profile().getCoins();
        EXPECT_EQ(staked, freeSpin ? 0u : static_cast<uint64_t>(scene->totalBet()));
        ASSERT_TRUE(untilEvaluated());

        const SlotsScreen shown = visibleScreen(*scene);
        const SlotsWinEvaluation expected = SlotsWinEvaluation::evaluate(shown, scene->activeLines());
        EXPECT_EQ(scene->winningLines(), expected.winningLines) << "spin " << spin;
        const int64_t paid = SlotsPayout::coinsWon(expected, jackpot, scene->betPerLine());
        // The credit may hold a level-up bonus on top of the win.
        EXPECT_GE(scene->spinWin(), paid);
        EXPECT_EQ(profile().getCoins(), before - staked + static_cast<uint64_t>(scene->spinWin()));
        if (spin == 59) {
            EXPECT_TRUE(expected.jackpot);
            EXPECT_NE(findNamed(scene, "jackpot_banner"), nullptr);
            // The panel shows the jackpot that starts afresh at once, not the one just paid.
            const JackpotPanel* panel = findClass<JackpotPanel>(scene);
            ASSERT_NE(panel, nullptr);
            EXPECT_NE(profile().getSlotsJackpot(), jackpot);
            EXPECT_EQ(panel->amountLabel()->getString(), FormatWithCommas(profile().getSlotsJackpot()) + ".");
        }
        wins += expected.isWin() ? 1 : 0;
        ASSERT_TRUE(untilIdle()) << "spin " << spin;
    }
    EXPECT_GT(wins, 5);
}

TEST_F(SlotsGameSceneTest, PaidSpinTakesStakeIntoStatisticsAndPiggyBank) {
    // A fixed spin: one that starts a bonus round would credit its chest on top of the spin's win.
    std::mt19937 generator(20240611);
    casino::setRandomSource([&generator] { return static_cast<uint32_t>(generator()); });
    ASSERT_NE(open(), nullptr);
    profile().setCoins(10'000);
    const uint32_t piggy = profile().breakPiggyBank();
    pressButton("spin");
    EXPECT_EQ(profile().getCoins(), 7'000u);
    (void)piggy;
    EXPECT_EQ(profile().breakPiggyBank(), 1'200u);
    EXPECT_EQ(profile().statsGetBetAmount(GAME_SLOTS), 3'000u);
    EXPECT_TRUE(scene->isRoundRunning());
    // A second spin cannot start while the reels turn, nor can the round be ended under them.
    scene->startSpin();
    EXPECT_EQ(profile().getCoins(), 7'000u);
    scene->onSpinEnded();
    EXPECT_TRUE(scene->isRoundRunning());
    EXPECT_TRUE(scene->isSpinning());
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(profile().getCoins(), 7'000u + static_cast<uint64_t>(scene->spinWin()));
}

TEST_F(SlotsGameSceneTest, TooFewCoinsOpenTheShopAndEndTheAutoRunWithoutSpinning) {
    int32_t shops = 0;
    ASSERT_NE(open(), nullptr);
    shellServices().showShop = [&shops](engine::Node*, int32_t) { ++shops; };
    profile().setCoins(2'999);
    pressButton("spin");
    EXPECT_EQ(shops, 1);
    EXPECT_FALSE(scene->isRoundRunning());
    EXPECT_EQ(profile().getCoins(), 2'999u);
    scene->autoSpin(25);
    EXPECT_FALSE(scene->isAutoSpin());
    EXPECT_EQ(shops, 2);
    EXPECT_EQ(profile().getCoins(), 2'999u);
}

// A rewarded video's free spins wait for the round under way; then they are announced and
// played without stake, even on a balance below the bet.
TEST_F(SlotsGameSceneTest, RewardedFreeSpinsWaitForTheRoundAndCostNothing) {
    std::mt19937 generator(7);
    casino::setRandomSource([&generator] { return static_cast<uint32_t>(generator()); });
    ASSERT_NE(open(), nullptr);
    profile().setCoins(3'000);
    pressButton("spin");
    profile().setRewardedPopupScreen(3);
    step();
    EXPECT_EQ(scene->freeSpinsLeft(), 0);
    ASSERT_TRUE(untilIdle());
    step();
    EXPECT_EQ(scene->freeSpinsLeft(), 3);
    EXPECT_NE(findClass<FreeSpinView>(running()), nullptr);
    profile().setCoins(0);
    stepSeconds(12.3f);
    EXPECT_TRUE(scene->isFreeSpin());
    // Every free spin is evaluated and credited; the player has nothing to stake.
    int64_t won = 0;
    int32_t played = 0;
    while (scene->isRoundRunning() && played < 30) {
        if (scene->isSpinning()) {
            ASSERT_TRUE(untilEvaluated());
            won += scene->spinWin();
            ++played;
        } else {
            ASSERT_TRUE(untilIdle(true));
        }
    }
    EXPECT_GE(played, 3);
    EXPECT_FALSE(scene->isFreeSpin());
    EXPECT_EQ(scene->freeSpinsLeft(), 0);
    // The balance holds the wins, and any chest prize of a bonus round.
    EXPECT_GE(profile().getCoins(), static_cast<uint64_t>(won));
}

// Every twelfth spin started by hand offers the shop as it starts, and the spin still goes ahead;
// the fifth asks once for a rating; the spins of an auto run advance neither count.
TEST_F(SlotsGameSceneTest, OffersBetweenSpinsFollowTheSpinsStartedByHand) {
    std::mt19937 generator(20240612);
    casino::setRandomSource([&generator] { return static_cast<uint32_t>(generator()); });
    ASSERT_NE(open(), nullptr);
    std::vector<int32_t> shops;
    shellServices().showShop = [&shops](engine::Node*, int32_t z) { shops.push_back(z); };
    spinningCount = 11;
    spinningCountRateme = 1;
    const uint64_t before = profile().getCoins();
    pressButton("spin");
    EXPECT_EQ(spinningCount, 0);
    EXPECT_EQ(profile().getCoins(), before - static_cast<uint64_t>(scene->totalBet()));
    auto* alert = findClass<MessageAlert>(running());
    ASSERT_NE(alert, nullptr);
    auto* ok = dynamic_cast<engine::Button*>(findNamed(alert, "action"));
    ASSERT_NE(ok, nullptr);
    press(ok);
    EXPECT_EQ(shops, std::vector<int32_t>{scene->getLocalZOrder() + 1});
    ASSERT_TRUE(untilIdle());

    spinningCount = 4;
    profile().setShowRateWhenSpinning(0, 0);
    pressButton("spin");
    EXPECT_NE(findClass<RatemeAlert>(running()), nullptr);
    EXPECT_EQ(profile().getShowRateWhenSpinning(0), 1);
    ASSERT_TRUE(untilIdle());

    spinningCount = 6;
    const int32_t rateme = spinningCountRateme;
    scene->autoSpin(2);
    ASSERT_TRUE(untilIdle());
    EXPECT_FALSE(scene->isAutoSpin());
    EXPECT_EQ(spinningCount, 6);
    EXPECT_EQ(spinningCountRateme, rateme);
}

// Three "Bonus" anywhere win the bonus round, here on a spin that pays nothing: its celebration
// comes first, then the free spins it draws are announced and played without a stake.
TEST_F(SlotsGameSceneTest, BonusSymbolsWinTheBonusRoundAfterItsCelebration) {
    ASSERT_NE(open(), nullptr);
    spinningCount = 1;
    spinningCountRateme = 1;
    // "Bonus" in every reel's bottom row; the bonus draw after a losing spin then gives free spins.
    constexpr uint32_t bonus = SlotsConfig::bonusId;
    casino::queueDraws({bonus, bonus, bonus, bonus, bonus, 0, 0, 0, 0, 0, 0});
    pressButton("spin");
    ASSERT_TRUE(untilEvaluated());
    EXPECT_EQ(scene->spinWin(), 0);
    EXPECT_TRUE(scene->winningLines().empty());
    EXPECT_NE(findClass<CongratulationsView>(running()), nullptr);
    EXPECT_EQ(findClass<FreeSpinView>(running()), nullptr);
    EXPECT_TRUE(scene->isRoundRunning());

    FreeSpinView* view = nullptr;
    for (int32_t frame = 0; frame < 600 && !view; ++frame) {
        step();
        view = findClass<FreeSpinView>(running());
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(findClass<CongratulationsView>(running()), nullptr);
    EXPECT_EQ(scene->freeSpinsLeft(), 3);
    bool announced = false;
    for (const auto& part : view->getChildren()) {
        for (const auto& child : part->getChildren()) {
            const auto* label = dynamic_cast<const engine::Label*>(child.get());
            announced = announced || (label && label->getString() == "3 Free Spins");
        }
    }
    EXPECT_TRUE(announced);
    const uint64_t coins = profile().getCoins();
    stepSeconds(12.3f);
    EXPECT_TRUE(scene->isFreeSpin());
    EXPECT_TRUE(scene->isSpinning());
    EXPECT_EQ(profile().getCoins(), coins);
}

TEST_F(SlotsGameSceneTest, AutoRunCountsDownAndTheStopButtonEndsIt) {
    // Seeded, so that no bonus round's chests, which wait for a pick, hold the run.
    std::mt19937 generator(20240612);
    casino::setRandomSource([&generator] { return static_cast<uint32_t>(generator()); });
    ASSERT_NE(open(), nullptr);
    const uint64_t before = profile().getCoins();
    scene->autoSpin(2);
    EXPECT_TRUE(scene->isAutoSpin());
    int32_t evaluated = 0;
    int64_t won = 0;
    while (evaluated < 5 && untilEvaluated()) {
        ++evaluated;
        won += scene->spinWin();
    }
    ASSERT_TRUE(untilIdle());
    EXPECT_FALSE(scene->isAutoSpin());
    EXPECT_GE(evaluated, 2);
    // Two stakes were taken, whatever free spins a bonus round added between them.
    EXPECT_GE(static_cast<int64_t>(profile().getCoins()),
              static_cast<int64_t>(before) - 2 * scene->totalBet() + won);

    // A run of 25 stopped by a tap on the spin button ends after the current spin.
    scene->autoSpin(25);
    pressButton("spin");
    EXPECT_EQ(scene->autoSpinsLeft(), 0);
    ASSERT_TRUE(untilEvaluated());
    ASSERT_TRUE(untilIdle());
    EXPECT_FALSE(scene->isAutoSpin());
    EXPECT_FALSE(scene->isRoundRunning());
}

TEST_F(SlotsGameSceneTest, BetAndLineControlsStopAtTheirEnds) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(scene->betPerLine(), 100);
    EXPECT_EQ(scene->totalBet(), 3'000);
    // The machine opens on clear reels; the preview waits for the first change.
    EXPECT_EQ(scene->winLineLayer()->getChildrenCount(), 0u);
    struct Case {
        const char* button;
        int32_t bet;
        int32_t lines;
    };
    const Case cases[] = {
        {"bets_plus", 200, 30},   {"bets_plus", 200, 30},  {"lines_plus", 200, 30},
        {"lines_minus", 200, 29}, {"bets_minus", 100, 29}, {"bets_minus", 50, 29},
        {"bets_minus", 20, 29},   {"bets_minus", 10, 29},  {"bets_minus", 10, 29},
    };
    for (const Case& c : cases) {
        pressButton(c.button);
        EXPECT_EQ(scene->betPerLine(), c.bet) << c.button;
        EXPECT_EQ(scene->activeLines(), c.lines) << c.button;
        EXPECT_EQ(scene->totalBet(), int64_t{c.bet} * c.lines) << c.button;
    }
    for (const auto& child : findNamed(scene, "lines_selector")->getParent()->getChildren()) {
        if (child->getTag() == 7) {
            auto* button = dynamic_cast<engine::Button*>(child.get());
            scene->onButtonPressed(button, engine::ButtonEvent::Began);
            scene->onButtonPressed(button, engine::ButtonEvent::Ended);
        }
    }
    EXPECT_EQ(scene->activeLines(), 7);
    for (const auto& child : findNamed(scene, "lines_selector")->getParent()->getChildren()) {
        EXPECT_EQ(child->getOpacity(), child->getTag() <= 7 ? 255 : 127) << child->getTag();
    }
    // Seven lines previewed: each of them drawn, every one of its segments in the layer.
    EXPECT_GE(scene->winLineLayer()->getChildrenCount(), 14u);

    // The list of bets is read again at each change: a shorter one clamps the step to its end.
    profile().setLevel(30);
    for (int32_t i = 0; i < 13; ++i) {
        pressButton("bets_plus");
    }
    EXPECT_EQ(scene->betPerLine(), 50'000);
    profile().setLevel(1);
    pressButton("bets_plus");
    EXPECT_EQ(scene->betPerLine(), 200);
    pressButton("bets_minus");
    EXPECT_EQ(scene->betPerLine(), 100);
}

// On a 4:3 screen the machine shrinks so that the outer line buttons stand clear of both edges;
// on the wide screen it keeps its own size.
TEST_F(SlotsGameSceneTest, LineButtonsStayInsideTheVisibleWidth) {
    engine::Stage& stage = engine::Stage::shared();
    const engine::Size wide = stage.getFrameSize();
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1366, 768}}) {
        stage.setFrameSize(width, height);
        ASSERT_NE(open(), nullptr);
        const float left = stage.getVisibleOrigin().x;
        const float right = left + stage.getVisibleSize().width;
        float lowest = right;
        float highest = left;
        for (const auto& button : findNamed(scene, "lines_selector")->getParent()->getChildren()) {
            const engine::Vec2 centre = button->getParent()->convertToWorldSpace(button->getPosition());
            const float half =
                std::max(button->getContentSize().width, 44.0f) / 2 * scene->machine()->getScale();
            lowest = std::min(lowest, centre.x - half);
            highest = std::max(highest, centre.x + half);
        }
        EXPECT_GE(lowest - left, 20.0f) << width;
        EXPECT_GE(right - highest, 20.0f) << width;
        if (width == 1366) {
            EXPECT_FLOAT_EQ(scene->machine()->getScale(), 1.0f);
        } else {
            EXPECT_LT(scene->machine()->getScale(), 1.0f);
        }
    }
    stage.setFrameSize(static_cast<int32_t>(wide.width), static_cast<int32_t>(wide.height));
}

TEST_F(SlotsGameSceneTest, HoldingSpinOpensTheAutoSpinOptionsWithoutSpinning) {
    ASSERT_NE(open(), nullptr);
    auto* spin = dynamic_cast<engine::Button*>(findNamed(scene, "spin"));
    const uint64_t before = profile().getCoins();
    scene->onButtonPressed(spin, engine::ButtonEvent::Began);
    stepSeconds(1.3f);
    scene->onButtonPressed(spin, engine::ButtonEvent::Ended);
    EXPECT_FALSE(scene->isRoundRunning());
    EXPECT_EQ(profile().getCoins(), before);
    auto* option = dynamic_cast<engine::Button*>(findNamed(scene, "autospin_option"));
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->isVisibleInTree());
    scene->onButtonPressed(option, engine::ButtonEvent::Began);
    scene->onButtonPressed(option, engine::ButtonEvent::Ended);
    EXPECT_TRUE(scene->isAutoSpin());
    EXPECT_EQ(scene->autoSpinsLeft(), option->getTag());
    EXPECT_EQ(profile().getCoins(), before - static_cast<uint64_t>(scene->totalBet()));
    EXPECT_FALSE(option->isVisibleInTree());
}

// A hold that began before a round started offers no options once the round runs.
TEST_F(SlotsGameSceneTest, TheAutoSpinOptionsDoNotOpenInMidSpin) {
    ASSERT_NE(open(), nullptr);
    auto* spin = dynamic_cast<engine::Button*>(findNamed(scene, "spin"));
    scene->onButtonPressed(spin, engine::ButtonEvent::Began);
    pressButton("max_lines");
    ASSERT_TRUE(scene->isRoundRunning());
    stepSeconds(1.3f);
    EXPECT_FALSE(findNamed(scene, "autospin_option")->isVisibleInTree());
    scene->onButtonPressed(spin, engine::ButtonEvent::Cancelled);
    ASSERT_TRUE(untilIdle());
    EXPECT_FALSE(scene->isAutoSpin());
}

TEST_F(SlotsGameSceneTest, TournamentTakesItsThemeAndReportsWinsAsPoints) {
    EXPECT_EQ(SlotsGameScene::createScene("", 30, "no-such-tournament"), nullptr);
    std::vector<int64_t> points;
    slotsServices().tournamentTheme = [](const std::string& id) {
        return id == "slots_hourly_coins" ? std::string("theme8") : std::string();
    };
    slotsServices().sendTournamentPoints = [&points](const std::string& id, int64_t amount) {
        EXPECT_EQ(id, "slots_hourly_coins");
        points.push_back(amount);
    };
    std::vector<bool> rounds;
    slotsServices().roundRunning = [&rounds](bool running) { rounds.push_back(running); };
    ASSERT_NE(open("", "slots_hourly_coins"), nullptr);
    EXPECT_EQ(scene->themeName(), "theme8");
    EXPECT_EQ(scene->betPerLine(), 200);
    pressButton("bets_minus");
    EXPECT_EQ(scene->betPerLine(), 200);
    // Five "Wild" cannot stop on reels 2 and 4; Diamonds on the bottom row pay the jackpot.
    casino::queueDraws({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    pressButton("spin");
    ASSERT_TRUE(untilEvaluated());
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], scene->spinWin());
    EXPECT_EQ(rounds, std::vector<bool>{true});
    ASSERT_TRUE(untilIdle());
    EXPECT_EQ(rounds, (std::vector<bool>{true, false}));

    // A machine that goes in the middle of a round does not leave it running.
    pressButton("spin");
    EXPECT_EQ(rounds.back(), true);
    run(engine::Scene::create());
    step();
    EXPECT_EQ(rounds, (std::vector<bool>{true, false, true, false}));
}

} // namespace
} // namespace slotstest
