/*
 * Plays casino war through the real scene: chips are dropped on areas, cards are stacked so that
 * the outcome is known, and the buttons are pressed by calling the table's own handler. Each round
 * is checked in stages, since coins move at the deal, at the tie bet's payout, at the war and at
 * the end. Time advances only through stepSeconds, so a check made before it sees just what
 * happened at once. The remaining tests cover refused chips, a balance too small for a war and the
 * upper limit of a stake.
 */
#include "Classes/Cards/CasinowarGameScene.h"
#include "Classes/Profile/GameConstants.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Label.h"

namespace shelltest {
namespace {

using namespace CasinowarRules;

constexpr uint64_t kStart = 20000;

class CasinowarTableTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/CasinoWar/casinowar_table.png", 1366, 768);
        for (int32_t skin = 0; skin < 4; ++skin) {
            picture("ui/Roulette/coin_blank" + std::to_string(skin) + ".png", 96, 96);
        }
        for (const char* name : {"clear", "deal", "rebet", "surrender", "war"}) {
            picture(std::string("ui/CasinoWar/") + name + "_button.png", 170, 76);
        }
        profile().setLevel(5);
        profile().setCoins(kStart);
        run(CasinowarGameScene::createScene("city1"));
    }

    CasinowarGameScene* table() { return sceneChild<CasinowarGameScene>(); }
    engine::Button* button(const char* name) { return find<engine::Button>(table(), name); }
    template <typename T> static T* find(engine::Node* node, const std::string& name) {
        if (auto* found = dynamic_cast<T*>(node); found && found->getName() == name) {
            return found;
        }
        for (const auto& child : node->getChildren()) {
            if (T* found = find<T>(child.get(), name)) {
                return found;
            }
        }
        return nullptr;
    }

    // A chip of that value released over the centre of the area.
    bool drop(CasinowarBetType area, int32_t value) {
        engine::Ref<CoinToken> copy =
            CoinToken::create(value, CoinToken::StaticToken, 0, table()->chips().front().get());
        const engine::Rect rect = CasinowarGameScene::areaRect(area);
        copy->setPosition(rect.midX(), rect.midY());
        table()->addChild(copy);
        // Only a refused copy is taken off here; the caller learns from the result whether the
        // table accepted the chip.
        const bool taken = table()->onTokenAction(CoinToken::TokenDropped, copy.get());
        if (!taken) {
            copy->removeFromParent();
        }
        return taken;
    }

    // The first card is the dealer's and the second the player's: "5H", "9C" is a win. In a war
    // three cards are passed over before each of the two new ones, so a war needs ten cards in
    // all.
    void deal(std::vector<std::string> codes) {
        std::vector<CardObject> cards;
        for (const std::string& code : codes) {
            cards.push_back(*CardObject::fromCode(code));
        }
        table()->stackCards(cards);
        table()->ProcessButtonAction(button("deal"));
    }

    // kStart is unsigned, so a loss wraps around in the subtraction and becomes negative again on
    // conversion to the return type: 19900 - 20000 comes out as -100.
    int64_t coinsMoved() const {
        return static_cast<int64_t>(PlayerProfile::getInstance()->getCoins()) - kStart;
    }
    static int32_t xpOf(int32_t coins) { return PlayerProfile::getExperienceForCoins(coins); }

    // The letters of the history column, newest first.
    std::string historyText() {
        std::string text;
        for (const auto& child : table()->history().column()->getChildren()) {
            text += static_cast<engine::Label*>(child.get())->getString();
        }
        return text;
    }
};

TEST_F(CasinowarTableTest, SettlesEachOutcomeWithItsCoinsAndExperience) {
    enum Choice { None, Surrender, War };
    struct Case {
        const char* name;
        std::vector<std::string> cards;
        int32_t main;
        int32_t tie;
        Choice choice;
        // Coins moved shortly after the deal: the stakes are gone and a winning tie bet is already
        // paid, but the main bet is still open.
        int64_t afterTie;
        int64_t atEnd;
        // Stakes earn experience when they are paid and the outcome earns more: a surrendered 300
        // gives that of 300 and then that of the 150 handed back.
        int32_t experience;
        // Counts winnings without deducting what was lost, so a won war that nets 0 still adds
        // 100.
        uint64_t winStatistics;
        const char* history;
    };
    // With a tie bet of 10 beside 100, the deal takes 110 and the tie pays 100 plus its stake of
    // 10, which gives 0; surrendering then returns 50. In a tied war 200 is staked and 400 comes
    // back, a gain of 200.
    const Case cases[] = {
        {"win", {"5H", "9C"}, 100, 0, None, -100, 100, xpOf(100) + xpOf(100), 100, "W"},
        {"lose", {"9H", "5C"}, 100, 0, None, -100, -100, xpOf(100) + xpOf(100), 0, "L"},
        // The tie bet comes back at once with 10:1; half the main stake comes back at the end and
        // the winnings of the tie bet count for the statistics.
        {"tie bet, surrender",
         {"7H", "7C"},
         100,
         10,
         Surrender,
         0,
         50,
         xpOf(110) + xpOf(100) + xpOf(50),
         100,
         "S"},
        {"surrender", {"7H", "7C"}, 300, 0, Surrender, -300, -150, xpOf(300) + xpOf(150), 0, "S"},
        // A won war pays the main stake and keeps the war stake: it nets nothing.
        {"war won",
         {"8H", "8C", "2H", "3H", "4H", "5D", "2C", "3C", "4C", "KS"},
         100,
         0,
         War,
         -100,
         0,
         xpOf(100) * 2 + xpOf(100) * 2,
         100,
         "W"},
        {"war tied",
         {"8H", "8C", "2H", "3H", "4H", "QD", "2C", "3C", "4C", "QS"},
         100,
         0,
         War,
         -100,
         200,
         xpOf(100) * 2 + xpOf(200),
         200,
         "T"},
        // Both stakes are lost and each earns its own experience.
        {"war lost",
         {"8H", "8C", "2H", "3H", "4H", "AD", "2C", "3C", "4C", "KS"},
         100,
         0,
         War,
         -100,
         -200,
         xpOf(100) * 4,
         0,
         "L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest prepares the fixture once per test, not per case. Starting over by hand gives
        // every case a new table and 20000 coins, which matters because the history and the win
        // statistic are compared as totals.
        TearDown();
        SetUp();
        ASSERT_TRUE(drop(Main, c.main));
        if (c.tie > 0) {
            ASSERT_TRUE(drop(TieBet, c.tie));
        }
        // Experience is compared as a difference, so it does not matter what the profile holds at
        // this level.
        const uint32_t xpBefore = profile().getExperience();
        deal(c.cards);
        stepSeconds(1.2f);
        EXPECT_EQ(coinsMoved(), c.afterTie);
        if (c.choice == Surrender) {
            ASSERT_TRUE(button("surrender")->isVisible());
            table()->ProcessButtonAction(button("surrender"));
        } else if (c.choice == War) {
            table()->ProcessButtonAction(button("war"));
            // The war stake equals the main stake and is taken at the press of the button, before
            // any time passes.
            EXPECT_EQ(coinsMoved(), c.afterTie - c.main);
        }
        stepSeconds(6);
        EXPECT_EQ(coinsMoved(), c.atEnd);
        EXPECT_EQ(profile().getExperience() - xpBefore, static_cast<uint32_t>(c.experience));
        EXPECT_EQ(profile().statsGetWinAmount(GAME_CASINO_WAR), c.winStatistics);
        EXPECT_EQ(historyText(), c.history);
        EXPECT_FALSE(table()->round().isRoundRunning());
        EXPECT_TRUE(button("deal")->isVisible());
    }
}

TEST_F(CasinowarTableTest, RefusesWhatTheTableDoesNotOffer) {
    // The war area is filled by the war alone, and a tie bet alone is not dealt.
    EXPECT_FALSE(drop(War, 100));
    ASSERT_TRUE(drop(TieBet, 100));
    deal({"7H", "7C"});
    // Nothing is paid for the refused deal, and the tie bet stays on its area.
    EXPECT_EQ(coinsMoved(), 0);
    EXPECT_FALSE(table()->round().isRoundRunning());

    // No chip joins or leaves once the cards are out.
    ASSERT_TRUE(drop(Main, 100));
    deal({"7H", "7C"});
    EXPECT_FALSE(drop(Main, 100));
    EXPECT_FALSE(table()->onTokenAction(CoinToken::BetTokenTapped, table()->stackOn(Main)));
    EXPECT_EQ(table()->round().getStake(Main), 100);
}

// The war would cost another 300, but the balance is lowered to 200 after the deal. The refusal
// must take nothing and leave both choices usable; surrendering then returns half the stake, 200 +
// 150 = 350.
TEST_F(CasinowarTableTest, AWarTheBalanceCannotCoverLeavesTheChoiceOpen) {
    ASSERT_TRUE(drop(Main, 300));
    deal({"7H", "7C"});
    stepSeconds(1.2f);
    profile().setCoins(200);
    table()->ProcessButtonAction(button("war"));
    EXPECT_EQ(profile().getCoins(), 200u);
    EXPECT_FALSE(table()->round().isAtWar());
    ASSERT_TRUE(button("war")->isVisible());
    table()->ProcessButtonAction(button("surrender"));
    stepSeconds(6);
    EXPECT_EQ(profile().getCoins(), 350u);
}

// A winning tie bet brings back eleven times its stake. For 100 million that is 1.1 billion, but
// for 200 million it is 2.2 billion, above the int32_t maximum of 2147483647. The first chip is
// accepted although the profile holds only 20000 coins, so dropping a chip does not check the
// balance.
TEST_F(CasinowarTableTest, AChipIsRefusedWhenItsPayoutWouldOverflowTheCredit) {
    ASSERT_TRUE(drop(TieBet, 100'000'000));
    EXPECT_FALSE(drop(TieBet, 100'000'000));
    EXPECT_EQ(table()->round().getStake(TieBet), 100'000'000);
}

} // namespace
} // namespace shelltest
