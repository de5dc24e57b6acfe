/*
 * Plays the roulette scene through its buttons and chips and checks that the drawn wheel, the
 * bets, the profile's coins and the statistics agree. The fixture supplies pictures, a player
 * level and a shop counter; open builds a city's table, and spin queues the two launch draws, taps
 * the button and steps frames until input is enabled again. After a settled spin a result popup
 * covers the table, so it has to be closed before the next round. The expected amounts follow from
 * the chips laid in each test.
 */
#include "Classes/Profile/GameConstants.h"
#include "Classes/Roulette/RouletteGameScene.h"
#include "Classes/Roulette/Rules/RouletteSettlement.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Shell/RewardsAlert.h"
#include "hostbridge/Random.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Inspector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace shelltest {
namespace {

class RouletteGameTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/Cities/city1/back.png", 1366, 768);
        picture("ui/Cities/city8/back.png", 1366, 768);
        picture("ui/Roulette/roulette_bettable.png", 922, 490);
        picture("ui/Roulette/roulette_spin_back.png", 520, 520);
        picture("ui/Roulette/roulette_spin.png", 390, 390);
        picture("ui/Roulette/roulette_ball.png", 20, 20);
        // The four chip pictures, coin_blank0 to coin_blank3.
        for (int i = 0; i < 4; ++i) {
            picture("ui/Roulette/coin_blank" + std::to_string(i) + ".png", 96, 96);
        }
        picture("ui/Roulette/buttons/bar_back.png", 300, 125);
        picture("ui/Roulette/buttons/spin_button.png", 150, 50);
        picture("ui/Roulette/buttons/rebet_button.png", 150, 50);
        picture("ui/Roulette/buttons/small_button.png", 90, 50);
        picture("ui/Roulette/buttons/text_field.png", 90, 50);
        picture("ui/Roulette/result_back.png", 600, 400);
        picture("ui/Roulette/ok_button.png", 200, 70);
        picture("ui/Roulette/history_tab.png", 120, 530);
        picture("ui/Roulette/close_button.png", 150, 60);
        picture("ui/Roulette/reset_button.png", 150, 60);
        // Counts the calls in place of opening a shop, so a test can tell that the scene asked for
        // one.
        shellServices().showShop = [this](engine::Node*, int32_t) { ++shops; };
        profile().setLevel(5);
    }

    // The pointer kept in scene belongs to the running scene, so opening another city replaces it.
    RouletteGameScene& open(const std::string& city = "city1") {
        run(RouletteGameScene::createScene(city));
        scene = sceneChild<RouletteGameScene>();
        return *scene;
    }

    // Spins with these launch draws and runs until the ball lies in a pocket.
    void spin(uint32_t wheelDraw, uint32_t ballDraw) {
        // The order matters: the first draw launches the wheel, the second the ball.
        casino::queueDraws({wheelDraw, ballDraw});
        // The video offer and the rating prompt come at their own counts; here they would only cover the
        // table.
        spinningCount = 1;
        profile().setShowRateWhenSpinning(RouletteGameScene::RouletteGameIndex, 1);
        ASSERT_TRUE(tap("spin"));
        ASSERT_FALSE(scene->isInputEnabled());
        // Gives up after 1200 steps, so a spin that never ends fails the assertion below and does
        // not hang the run. A failed ASSERT here leaves only this helper; the calling test goes
        // on.
        for (int frame = 0; frame < 60 * 20 && !scene->isInputEnabled(); ++frame) {
            step();
        }
        ASSERT_TRUE(scene->isInputEnabled());
    }

    // The number of the pocket under the drawn ball: its angle on the wheel picture, as drawn.
    int numberUnderBall() const {
        const engine::Vec2 at = scene->getBallSprite()->getPosition();
        // Passing x before y measures the angle clockwise from straight up: a ball at the top
        // gives 0, one at the right gives 90.
        const float angle = std::atan2(at.x, at.y) * 180 / std::numbers::pi_v<float>;
        // Taking off the wheel's rotation gives the angle on the picture itself. fmod keeps the
        // sign, so -10 has to become 350 before it can select a pocket.
        float onWheel = std::fmod(angle - scene->getWheelSprite()->getRotation(), 360.0f);
        if (onWheel < 0) {
            onWheel += 360;
        }
        // A pocket is 360 / 37, about 9.73 degrees wide, and is centred on its angle, hence the
        // rounding. Near the full turn this gives 37: 357 / 9.73 is about 36.7, and the remainder
        // brings it back to pocket 0.
        const int pocket = static_cast<int>(std::lround(onWheel / (360.0f / 37))) % 37;
        return RouletteConfig::SectorNumbers[static_cast<size_t>(pocket)];
    }

    float ballDistance() const {
        // The ball's position is relative to the wheel's centre, so its length is the distance
        // from the centre.
        const engine::Vec2 at = scene->getBallSprite()->getPosition();
        return std::hypot(at.x, at.y);
    }

    RouletteGameScene* scene = nullptr;
    int32_t shops = 0;
};

// Spot indexes for placeChip, whose second argument selects the chip: in city1 chips 0, 1 and 2
// are worth 100, 200 and 500.
constexpr int StraightOf17 = 124;
constexpr int RedSpot = 152;

TEST_F(RouletteGameTest, TheBallRestsInThePocketAnnouncedAndTheBalanceFollowsIt) {
    open();
    const uint32_t draws[][2] = {{0, 0}, {99, 99}, {50, 13}, {7, 71}, {33, 2}, {80, 45}};
    uint64_t coins = 100000;
    profile().setCoins(coins);
    for (const auto& draw : draws) {
        ASSERT_TRUE(scene->placeChip(StraightOf17, 0));
        ASSERT_TRUE(scene->placeChip(RedSpot, 0));
        ASSERT_TRUE(scene->placeChip(RedSpot, 1));
        EXPECT_EQ(scene->getTotalBet(), 400);
        spin(draw[0], draw[1]);
        const int number = scene->getWinNumber();
        EXPECT_EQ(numberUnderBall(), number) << draw[0] << " " << draw[1];
        EXPECT_NEAR(ballDistance(), RouletteGameScene::ballEndDistance, 0.01f);
        // Payouts include the stake: the 100 on number 17 returns 3600, and the 300 on red returns
        // 600. A losing round therefore costs the full 400.
        const uint64_t payout = (number == 17 ? 3600u : 0u) +
                                (RouletteConfig::getNumberColor(number) == RouletteConfig::Red ? 600u : 0u);
        coins = coins - 400 + payout;
        EXPECT_EQ(profile().getCoins(), coins) << number;
        EXPECT_EQ(scene->getLastWin(), static_cast<int32_t>(payout));
        EXPECT_EQ(scene->getHistory().front().number, number);
        EXPECT_TRUE(scene->getBets().empty());

        // The wheel carries the ball on until it stops, still over the same pocket.
        stepSeconds(5);
        EXPECT_EQ(numberUnderBall(), number);
        // The result popup takes every touch until it is closed.
        EXPECT_FALSE(tap("spin") && !scene->isInputEnabled());
        ASSERT_TRUE(tap("CloseResults"));
        stepSeconds(0.3f);
    }
    // Six rounds of 400 each make 2400 in bets.
    EXPECT_EQ(profile().getUIntValue("RouletteChapter1_games", 0), 6u);
    EXPECT_EQ(profile().getLongValue("RouletteChapter1_bets", 0), 2400);
}

TEST_F(RouletteGameTest, ASpinNeedsABetAndTheCoinsForIt) {
    open();
    profile().setCoins(300);
    // With nothing on the table the tap starts no spin, which shows in input staying enabled.
    ASSERT_TRUE(tap("spin"));
    EXPECT_TRUE(scene->isInputEnabled());
    // 200 + 100 + 100 on red and 100 on spot 0 make a stake of 500, which is more than the 300
    // coins held.
    ASSERT_TRUE(scene->placeChip(RedSpot, 1));
    ASSERT_TRUE(scene->placeChip(RedSpot, 0));
    ASSERT_TRUE(scene->placeChip(RedSpot, 0));
    ASSERT_TRUE(scene->placeChip(0, 0));
    ASSERT_TRUE(tap("spin"));
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(profile().getCoins(), 300u);
    EXPECT_TRUE(scene->isInputEnabled());
    // Beside the shop the video offer comes up; the player closes it.
    RewardsAlert* offer = sceneChild<RewardsAlert>();
    ASSERT_NE(offer, nullptr);
    offer->removeFromParent();

    // Coins equal to the stake are enough; the stake leaves at once.
    profile().setCoins(500);
    spinningCount = 1;
    casino::queueDraws({10, 10});
    ASSERT_TRUE(tap("spin"));
    // Checked right after the tap, while the ball still turns: the stake is taken at launch and
    // not at settlement.
    EXPECT_EQ(profile().getCoins(), 0u);
    EXPECT_FALSE(scene->isInputEnabled());
    EXPECT_EQ(profile().statsGetBetAmount("ROULETTE"), 500u);
    EXPECT_EQ(profile().getUIntValue("PIGGY_BANK_COINS", 0), 200u);
}

TEST_F(RouletteGameTest, NothingChangesOnTheTableWhileTheBallTurns) {
    open();
    profile().setCoins(10000);
    ASSERT_TRUE(scene->placeChip(RedSpot, 0));
    ASSERT_TRUE(scene->placeChip(RedSpot, 1));
    // Kept from before the spin, so that the same stack can be tapped and measured while the ball
    // turns.
    CoinToken* stack = scene->getBets().at(RedSpot);
    spinningCount = 1;
    casino::queueDraws({50, 50});
    ASSERT_TRUE(tap("spin"));
    stepSeconds(1);
    EXPECT_FALSE(scene->placeChip(StraightOf17, 0));
    const engine::Rect box = stack->getWorldBoundingBox();
    // At rest such a tap takes the top chip off the stack; during a spin it must change nothing.
    engine::tapAt({box.midX(), box.midY()});
    EXPECT_EQ(stack->getTotalValue(), 300);
    EXPECT_EQ(scene->getTotalBet(), 300);
    EXPECT_FALSE(scene->getChipRow()[0]->isEnabled());
}

TEST_F(RouletteGameTest, RebetLaysEveryStackAgainAtItsSize) {
    open();
    ASSERT_TRUE(scene->placeChip(RedSpot, 0));
    ASSERT_TRUE(scene->placeChip(RedSpot, 2));
    ASSERT_TRUE(scene->placeChip(StraightOf17, 1));
    // "rebet" has to work from a table that was cleared without any spin.
    ASSERT_TRUE(tap("clear"));
    EXPECT_EQ(scene->getTotalBet(), 0);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(tap("rebet"));
        // The second tap must lay the same bets over again and not add to them: the total stays
        // 800 and does not become 1600.
        ASSERT_TRUE(tap("rebet"));
        ASSERT_EQ(scene->getBets().size(), 2u);
        EXPECT_EQ(scene->getBets().at(RedSpot)->getTotalValue(), 600);
        EXPECT_EQ(scene->getBets().at(StraightOf17)->getTotalValue(), 200);
        EXPECT_EQ(scene->getTotalBet(), 800);
        // A chip taken off a restored stack does not shrink what the next "rebet" lays.
        CoinToken* stack = scene->getBets().at(RedSpot);
        const engine::Rect box = stack->getWorldBoundingBox();
        // Takes off the top chip, the 500 on red, which leaves 800 - 500 = 300. The second round
        // then has to bring red back to 600.
        engine::tapAt({box.midX(), box.midY()});
        EXPECT_EQ(scene->getTotalBet(), 300);
        stepSeconds(1);
    }
}

// A stake that reaches the next level credits the bonus first, so that the celebration names the
// level just reached and the coins it brought.
TEST_F(RouletteGameTest, ALevelUpIsCelebratedAfterItsBonusIsCredited) {
    open();
    profile().setCoins(10000);
    // One point short of level 6, so the stake of a single chip is enough to reach it.
    profile().setExperience(PlayerProfile::experinceForLevel(6) - 1);
    ASSERT_TRUE(scene->placeChip(RedSpot, 0));
    spinningCount = 1;
    casino::queueDraws({10, 10});
    ASSERT_TRUE(tap("spin"));
    EXPECT_EQ(profile().getLevel(), 6u);
    const int64_t bonus = int64_t{6} * profile().getLevelUpBonus();
    // The stake is gone and the bonus already added while the ball still turns. The bonus is the
    // new level, 6, times the profile's level-up bonus.
    EXPECT_EQ(profile().getCoins(), static_cast<uint64_t>(10000 - 100 + bonus));
    const CongratulationsView* view = nullptr;
    for (const auto& child : scene->getChildren()) {
        // Keeps the first match; the view is a direct child of the scene.
        view = view ? view : dynamic_cast<const CongratulationsView*>(child.get());
    }
    ASSERT_NE(view, nullptr);
    std::vector<std::string> texts;
    for (const auto& child : view->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
            texts.push_back(label->getString());
        }
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "6"), texts.end());
    // The tip is compared as a whole text, so it has to be the one for level 6 and not for the
    // level before.
    EXPECT_NE(std::find(texts.begin(), texts.end(), CongratulationsView::tipForLevelUp(6)), texts.end());
}

// The texts of the labels directly on a node, in child order.
std::vector<std::string> labelTexts(const engine::Node* node) {
    std::vector<std::string> texts;
    for (const auto& child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
            texts.push_back(label->getString());
        }
    }
    return texts;
}

// The history column lists the newest result first, each in its pocket's colour side; the rates
// popup reads the city's figures, and its reset clears them and the rate label without a save.
TEST_F(RouletteGameTest, HistoryAndReturnRateFollowTheSettledSpins) {
    open();
    profile().setCoins(100000);
    const uint32_t draws[][2] = {{0, 0}, {99, 99}, {50, 13}, {7, 71}};
    // The rate label follows the winning spins only; a losing one leaves it as it was.
    std::string shownRate = "0%";
    for (const auto& draw : draws) {
        ASSERT_TRUE(scene->placeChip(RedSpot, 0));
        spin(draw[0], draw[1]);
        if (scene->getLastWin() > 0) {
            // Whole percent, rounded down. If the first spin loses and the second wins, 200 * 100
            // / 200 gives 100%. The bets cannot be zero here, as a stake has just been settled.
            shownRate = std::to_string(profile().getLongValue("RouletteChapter1_won", 0) * 100 /
                                       profile().getLongValue("RouletteChapter1_bets", 0)) +
                        "%";
        }
        EXPECT_EQ(scene->getRateLabel()->getString(), shownRate);
        ASSERT_TRUE(tap("CloseResults"));
        stepSeconds(0.3f);
    }
    const auto& history = scene->getHistory();
    ASSERT_EQ(history.size(), 4u);
    const auto& rows = scene->getHistoryColumn()->getChildren();
    // One row for each result, so a row and a history entry with the same index belong together.
    ASSERT_EQ(rows.size(), history.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto* label = dynamic_cast<const engine::Label*>(rows[i].get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(history[i].number));
        // Red goes left, black right, and a number of neither colour to the centre.
        const engine::TextAlign side = history[i].color == RouletteConfig::Red ? engine::TextAlign::Left
                                       : history[i].color == RouletteConfig::Black
                                           ? engine::TextAlign::Right
                                           : engine::TextAlign::Center;
        EXPECT_EQ(label->getAlignment(), side) << history[i].number;
        // Newest at the top, each below the one before.
        if (i > 0) {
            EXPECT_LT(label->getPositionY(), rows[i - 1]->getPositionY());
        }
    }

    const int64_t won = profile().getLongValue("RouletteChapter1_won", 0);
    // Four spins of 100 make the 400. The popup works from the current figures, so it can differ
    // from the rate label when the last spin lost.
    const std::string rate = std::to_string(won * 100 / 400) + "%";
    ASSERT_TRUE(tap("winrate"));
    auto* reset = dynamic_cast<engine::Button*>(engine::findVisibleWidget("ResetRates"));
    ASSERT_NE(reset, nullptr);
    // The comparison includes the order, so it relies on the labels being added to the popup in
    // this sequence.
    EXPECT_EQ(labelTexts(reset->getParent()),
              (std::vector<std::string>{"Rate of Return", "Games Played:", "4",
                                        "Amount Won:", "$" + std::to_string(won), "Amount Bet:", "$400",
                                        "Amount Return Rate:", rate}));
    const int32_t saves = cloudSaves;
    ASSERT_TRUE(tap("ResetRates"));
    EXPECT_EQ(scene->getRateLabel()->getString(), "0%");
    EXPECT_EQ(cloudSaves, saves);
    // Gives the popup time to go away before checking that the reset closed it as well.
    stepSeconds(0.3f);
    EXPECT_EQ(engine::findVisibleWidget("ResetRates"), nullptr);
    ASSERT_TRUE(tap("winrate"));
    // With no bets left to divide by, the rate has to read 0%.
    EXPECT_EQ(labelTexts(engine::findVisibleWidget("CloseRates")->getParent()),
              (std::vector<std::string>{"Rate of Return", "Games Played:", "0", "Amount Won:", "$0",
                                        "Amount Bet:", "$0", "Amount Return Rate:", "0%"}));
}

TEST_F(RouletteGameTest, TheTableTakesNoStakeWhosePayoutWouldOverflow) {
    open("city8");
    int placed = 0;
    // Ends when the table refuses a chip. The cap of 1000 keeps the loop finite if it never does,
    // and the last check then fails.
    while (scene->placeChip(RedSpot, 3) && placed < 1000) {
        ++placed;
    }
    EXPECT_LE(scene->getTotalBet(), RouletteSettlement::maxTotalBet);
    // Another 200000 would pass the limit, so the table did not refuse earlier than it had to.
    EXPECT_GT(scene->getTotalBet() + 200000, RouletteSettlement::maxTotalBet);
    EXPECT_LT(placed, 1000);
}

} // namespace
} // namespace shelltest
