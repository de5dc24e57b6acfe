/*
 * Checks baccarat at two levels: the plain rules (points, drawing, payouts) and BaccaratRound,
 * which adds stakes, a shoe and a history around them. Coups are made predictable by stacking
 * cards in dealing order. A round must go from placing chips through deal to settle, and the tests
 * try the calls that are refused in between. The last test works out the largest stakes whose
 * payout still fits the number type.
 */
#include "Classes/Cards/Rules/BaccaratRound.h"
#include "Classes/Cards/Rules/BaccaratRules.h"
#include "tests/Classes/Cards/Rules/CardsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace BaccaratRules;

// Writes a hand as codes with single spaces between them, the form in which the cases below spell
// their hands, so a failure shows the cards.
std::string codesOf(const std::vector<CardObject>& cards) {
    std::string codes;
    for (const CardObject& card : cards) {
        if (!codes.empty()) {
            codes += ' ';
        }
        codes += card.getCardCode();
    }
    return codes;
}

// Tens and court cards count 0 and an ace 1. Only the last digit of the sum counts, so 7 + 8 = 15
// gives 5, and an empty hand gives 0.
TEST(BaccaratRules, PointsCountModuloTen) {
    EXPECT_EQ(points(openCards("9S KH")), 9);
    EXPECT_EQ(points(openCards("7S 8H")), 5);
    EXPECT_EQ(points(openCards("10S 5H")), 5);
    EXPECT_EQ(points(openCards("AS QH JD")), 1);
    EXPECT_EQ(points({}), 0);
}

TEST(BaccaratRules, BankersTableByThePlayersThirdCard) {
    // For each banker total, the third-card values 0 to 10 on which the banker draws.
    const char* draws[] = {
        "11111111111", "11111111111", "11111111111", "11111111011", "00111111000",
        "00001111000", "00000011000", "00000000000", "00000000000", "00000000000",
    };
    for (int32_t banker = 0; banker <= 9; ++banker) {
        // A ten may be passed as 0 or as 10, so both columns are tried and agree in every row. A
        // banker with 3, for example, draws on everything but an 8.
        for (int32_t third = 0; third <= 10; ++third) {
            EXPECT_EQ(bankerDraws(banker, third), draws[banker][third] == '1')
                << "banker " << banker << " third " << third;
        }
    }
}

TEST(BaccaratRules, StackedCoupsDrawByTheRules) {
    struct Case {
        const char* name;
        // Player, banker, player, banker, then the third cards in the order they are drawn.
        const char* cards;
        const char* player;
        const char* banker;
        BaccaratBetType result;
    };
    const Case cases[] = {
        {"player 5 drawing a 4 against banker 6: the banker stands", "2S 3H 3C 3D 4S 9H", "2S 3C 4S", "3H 3D",
         Player},
        {"player 5 drawing a 6 against banker 6: the banker draws", "2S 3H 3C 3D 6S 2H", "2S 3C 6S",
         "3H 3D 2H", Banker},
        {"player 7, banker 5: the banker draws alone", "3S 2H 4C 3D 3C", "3S 4C", "2H 3D 3C", Banker},
        {"player 6, banker 6: nobody draws", "3S 3H 3C 3D 9S", "3S 3C", "3H 3D", Tie},
        {"a natural 8 stops the drawing", "4S 2H 4C KD 9S", "4S 4C", "2H KD", Player},
        {"the banker's natural stops it too", "KS 4H 2C 5D 9S", "KS 2C", "4H 5D", Banker},
        {"a ten as third card: banker 3 draws", "KS 2H 2C AD 10S 5H", "KS 2C 10S", "2H AD 5H", Banker},
        {"a ten as third card: banker 4 stands", "KS 2H 2C 2D 10S 5H", "KS 2C 10S", "2H 2D", Banker},
    };
    for (const Case& c : cases) {
        Deck shoe(std::list<CardObject>{});
        // The stacked cards are all the shoe holds. Several cases carry a card more than the coup
        // needs, so a hand that draws wrongly shows it in its codes instead of going unnoticed.
        shoe.Stack(shoeCards(c.cards));
        const Coup coup = play(shoe);
        EXPECT_EQ(codesOf(coup.player), c.player) << c.name;
        EXPECT_EQ(codesOf(coup.banker), c.banker) << c.name;
        EXPECT_EQ(coup.result, c.result) << c.name;
    }
}

TEST(BaccaratRules, SettlesEveryArea) {
    struct Case {
        Stakes stakes;
        BaccaratBetType result;
        Credit winnings;
        Credit credit;
        Credit lost;
    };
    // Stakes are listed as Player, Banker, Tie. A winning banker bet pays 95 percent, rounded
    // down, so a stake of 1 wins 0 and only comes back. With {100, 50, 10} a tie pays 80 and
    // returns all 160 staked, a credit of 240, while a player win returns 100 + 100 and loses 60.
    const Case cases[] = {
        {{0, 100, 0}, Banker, 95, 195, 0},  {{0, 0, 100}, Tie, 800, 900, 0},
        {{100, 0, 0}, Player, 100, 200, 0}, {{100, 50, 0}, Tie, 0, 150, 0},
        {{100, 50, 10}, Tie, 80, 240, 0},   {{100, 50, 10}, Player, 100, 200, 60},
        {{0, 20, 0}, Banker, 19, 39, 0},    {{0, 1, 0}, Banker, 0, 1, 0},
        {{0, 0, 0}, Player, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Settlement settlement = settle(c.stakes, c.result);
        EXPECT_EQ(settlement.winnings, c.winnings) << c.stakes[0] << " " << c.stakes[1] << " " << c.stakes[2];
        EXPECT_EQ(settlement.credit, c.credit) << c.stakes[0] << " " << c.stakes[1] << " " << c.stakes[2];
        EXPECT_EQ(settlement.lost, c.lost) << c.stakes[0] << " " << c.stakes[1] << " " << c.stakes[2];
    }
}

TEST(BaccaratRound, DealsSettlesAndRemembersTheStakes) {
    BaccaratRound round;
    EXPECT_EQ(round.deal(1000).answer, RoundAnswer::NoBet);
    ASSERT_EQ(round.placeChip(Banker, 100), RoundAnswer::Done);
    ASSERT_EQ(round.placeChip(Tie, 10), RoundAnswer::Done);
    EXPECT_EQ(round.deal(109).answer, RoundAnswer::NotEnough);
    // The stakes are remembered even though the deal was refused for lack of coins.
    EXPECT_EQ(round.getLastBets(), (Stakes{0, 100, 10}));

    // Both sides hold 6, so nobody draws and the coup is a tie after four cards.
    round.stackCards(shoeCards("3S 3H 3C 3D"));
    const RoundStep dealt = round.deal(110);
    ASSERT_EQ(dealt.answer, RoundAnswer::Done);
    EXPECT_EQ(dealt.coins, -110);
    EXPECT_TRUE(round.isRoundRunning());
    // Four cards are gone from 416, which is eight packs of 52.
    EXPECT_EQ(round.getShoe()->count(), 412u);
    // No chip joins or leaves a running round.
    EXPECT_EQ(round.placeChip(Player, 100), RoundAnswer::Refused);
    EXPECT_EQ(round.takeChip(Banker, 100), RoundAnswer::Refused);
    EXPECT_EQ(round.clear(), RoundAnswer::Refused);
    EXPECT_EQ(round.deal(1000).answer, RoundAnswer::Refused);

    const std::optional<BaccaratRound::Settlement> settlement = round.settle();
    ASSERT_TRUE(settlement.has_value());
    EXPECT_EQ(settlement->result, Tie);
    // The banker stake comes back untouched, and the tie bet returns its 10 together with the 80
    // it won.
    EXPECT_EQ(settlement->credit, 100 + 90);
    EXPECT_EQ(settlement->winnings, 80);
    EXPECT_EQ(round.getHistory().front(), Tie);
    // A round settles once; a second call has nothing to pay, and the stakes are already cleared.
    EXPECT_FALSE(round.settle().has_value());
    EXPECT_EQ(round.getStakes(), (Stakes{0, 0, 0}));

    ASSERT_EQ(round.rebet(), RoundAnswer::Done);
    EXPECT_EQ(round.getStakes(), (Stakes{0, 100, 10}));
    ASSERT_EQ(round.takeChip(Tie, 10), RoundAnswer::Done);
    EXPECT_EQ(round.takeChip(Tie, 10), RoundAnswer::Refused);
    ASSERT_EQ(round.clear(), RoundAnswer::Done);
    EXPECT_EQ(round.deal(1000).answer, RoundAnswer::NoBet);
    // Dealing with an empty table also overwrites the remembered stakes, so there is nothing left
    // for a rebet.
    EXPECT_EQ(round.getLastBets(), (Stakes{0, 0, 0}));
}

TEST(BaccaratRound, RefusesStakesWhosePayoutCouldNotBeCounted) {
    // 9 * 238000000 = 2142000000 leaves 5483647 below the int32_t maximum. Another 700000 on the
    // tie would need 6300000, and 6000000 on Player is too much as well, but 4000000 fits.
    BaccaratRound round;
    // Nine times the tie stake must stay countable.
    ASSERT_EQ(round.placeChip(Tie, 238000000), RoundAnswer::Done);
    EXPECT_EQ(round.placeChip(Tie, 700000), RoundAnswer::TooLarge);
    // A tie also hands back the other stakes.
    EXPECT_EQ(round.placeChip(Player, 6000000), RoundAnswer::TooLarge);
    EXPECT_EQ(round.placeChip(Player, 4000000), RoundAnswer::Done);
    EXPECT_EQ(round.placeChip(Banker, 0), RoundAnswer::Refused);
    // A winning player bet returns twice its stake: 2147483646 still fits, while one coin more
    // gives 2147483648, one above the maximum.
    EXPECT_TRUE(stakesFit({1073741823, 0, 0}));
    EXPECT_FALSE(stakesFit({1073741824, 0, 0}));
    EXPECT_FALSE(stakesFit({-1, 0, 0}));
}

} // namespace
