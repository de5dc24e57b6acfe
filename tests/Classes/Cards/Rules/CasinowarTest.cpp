/*
 * Plays casino war rounds off stacked shoes and checks the payouts, the phases in which bets and
 * choices are accepted, the largest stakes and the replacement of the shoe. A round takes chips,
 * deals one card to each side, and is either decided at once or waits for a surrender or a war
 * before it can be settled. A tie bet is paid at the deal, apart from the settlement, so the net
 * of a round adds up three things: the coins of each step, the tie credit and the settlement's
 * credit.
 */
#include "Classes/Cards/Rules/CasinowarRound.h"
#include "tests/Classes/Cards/Rules/CardsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace CasinowarRules;

// What to do after a tie. Rounds decided by the deal use the first value; a tie left without a
// choice would fail the check that the round is decided.
enum class Choice { None, Surrender, War };

struct Played {
    std::vector<Credit> coins;
    // Includes the tie stake: 10 comes back as 110, ten to one plus the 10 itself.
    Credit tieCredit = 0;
    CasinowarRound::Settlement settlement;
    int64_t net = 0;
};

// Deals off a stacked shoe: the dealer's card, the player's, then for a war the dealer's three
// face-down cards and face-up card and the player's.
Played play(const char* cards, Credit main, Credit tie, Choice choice) {
    CasinowarRound round;
    round.stackCards(shoeCards(cards));
    EXPECT_EQ(round.placeChip(Main, main), RoundAnswer::Done);
    if (tie > 0) {
        EXPECT_EQ(round.placeChip(TieBet, tie), RoundAnswer::Done);
    }
    Played played;
    // One step charges both bets, so 100 with a tie bet of 10 gives -110.
    const RoundStep dealt = round.deal(1000000);
    EXPECT_EQ(dealt.answer, RoundAnswer::Done);
    played.coins.push_back(dealt.coins);
    played.tieCredit = round.getTieCredit();
    if (choice == Choice::Surrender) {
        EXPECT_EQ(round.surrender(), RoundAnswer::Done);
    } else if (choice == Choice::War) {
        const RoundStep war = round.war(1000000);
        EXPECT_EQ(war.answer, RoundAnswer::Done);
        // The war's extra stake is a second entry, which makes it part of the net as well.
        played.coins.push_back(war.coins);
    }
    EXPECT_EQ(round.getPhase(), CasinowarRound::Phase::Decided) << cards;
    played.settlement = round.settle().value_or(CasinowarRound::Settlement{});
    for (Credit coins : played.coins) {
        played.net += coins;
    }
    played.net += played.tieCredit + played.settlement.credit;
    return played;
}

TEST(CasinowarRound, StackedRoundsPayWhatEachOutcomeIsWorth) {
    // A tie of sevens, then the war: three cards down and one up to each side.
    auto atWar = [](const char* dealerUp, const char* playerUp) {
        // After the two sevens the shoe gives the dealer three covered cards and the card that
        // counts, then the same to the player. That is ten cards for a round with a war.
        std::string cards = "7S 7H 2C 2D 2H ";
        cards.append(dealerUp).append(" 3C 3D 3H ").append(playerUp);
        return cards;
    };
    // These strings need names because the table keeps pointers into them; pointers into
    // temporaries would be dangling by the time the loop runs.
    const std::string warWon = atWar("5S", "9H");
    const std::string warTied = atWar("5S", "5H");
    const std::string warLost = atWar("9S", "5H");
    struct Case {
        const char* name;
        const char* cards;
        Credit main;
        Credit tie;
        Choice choice;
        Credit tieCredit;
        Credit credit;
        // Winnings without the returned stakes. In the surrender with a tie bet it is 100, the tie
        // bet's profit; the half stake handed back is not counted.
        Credit roundWinnings;
        // One entry for each stake lost, so a lost war gives two entries of 100 and not one of
        // 200. A surrender adds none.
        std::vector<Credit> lost;
        int64_t net;
        CasinowarResultType result;
    };
    // The net traced for the less plain cases. Tie bet and surrender: -110 + 110 + 50 = 50. Won
    // war: 200 is paid in and 200 comes back, because one stake wins even money and the other is
    // lost, so the net is 0. Tie at war: 200 paid in, 400 back, net 200.
    const Case cases[] = {
        {"win", "5S 9H", 100, 0, Choice::None, 0, 200, 100, {}, 100, PlayerWins},
        {"lose", "9S 5H", 100, 0, Choice::None, 0, 0, 0, {100}, -100, DealerWins},
        {"ace high", "KS AH", 100, 0, Choice::None, 0, 200, 100, {}, 100, PlayerWins},
        {"a tie bet lost without a tie", "5S 9H", 100, 10, Choice::None, 0, 200, 100, {10}, 90, PlayerWins},
        {"tie bet paid, then surrender",
         "7S 7H",
         100,
         10,
         Choice::Surrender,
         110,
         50,
         100,
         {},
         50,
         Surrendered},
        {"surrender of 300", "7S 7H", 300, 0, Choice::Surrender, 0, 150, 0, {}, -150, Surrendered},
        {"a won war nets nothing", warWon.c_str(), 100, 0, Choice::War, 0, 200, 100, {100}, 0, PlayerWins},
        {"a tie at war pays both stakes",
         warTied.c_str(),
         100,
         0,
         Choice::War,
         0,
         400,
         200,
         {},
         200,
         TieAtWar},
        {"a lost war loses both",
         warLost.c_str(),
         100,
         0,
         Choice::War,
         0,
         0,
         0,
         {100, 100},
         -200,
         DealerWins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played played = play(c.cards, c.main, c.tie, c.choice);
        EXPECT_EQ(played.tieCredit, c.tieCredit);
        EXPECT_EQ(played.settlement.credit, c.credit);
        EXPECT_EQ(played.settlement.roundWinnings, c.roundWinnings);
        EXPECT_EQ(played.settlement.lost, c.lost);
        EXPECT_EQ(played.settlement.result, c.result);
        EXPECT_EQ(played.net, c.net);
    }
}

TEST(CasinowarRound, BetsAndChoicesOnlyWhenOpen) {
    CasinowarRound round;
    // Chips cannot be put on the war bet directly; its stake is set when the player goes to war.
    EXPECT_EQ(round.placeChip(War, 100), RoundAnswer::Refused);
    ASSERT_EQ(round.placeChip(TieBet, 10), RoundAnswer::Done);
    // A tie bet alone cannot be dealt.
    EXPECT_EQ(round.deal(1000).answer, RoundAnswer::NoBet);
    ASSERT_EQ(round.placeChip(Main, 100), RoundAnswer::Done);
    // Both bets have to be covered together, so 109 falls one short of 110. The refused deal keeps
    // the chips, and the later deal with exactly 110 succeeds.
    EXPECT_EQ(round.deal(109).answer, RoundAnswer::NotEnough);
    EXPECT_EQ(round.surrender(), RoundAnswer::Refused);

    round.stackCards(shoeCards("7S 7H 2C 2D 2H 5S 3C 3D 3H 9H"));
    ASSERT_EQ(round.deal(110).coins, -110);
    EXPECT_EQ(round.getPhase(), CasinowarRound::Phase::WaitingForChoice);
    EXPECT_EQ(round.placeChip(Main, 100), RoundAnswer::Refused);
    EXPECT_EQ(round.takeChip(Main, 100), RoundAnswer::Refused);
    EXPECT_EQ(round.rebet(), RoundAnswer::Refused);
    // A war the balance does not cover leaves the choice open.
    EXPECT_EQ(round.war(99).answer, RoundAnswer::NotEnough);
    EXPECT_EQ(round.getPhase(), CasinowarRound::Phase::WaitingForChoice);
    // The war costs the main stake again, and a balance equal to it is enough.
    ASSERT_EQ(round.war(100).coins, -100);
    EXPECT_EQ(round.getStake(War), 100);
    // The war has decided the round, so neither choice can be made any more.
    EXPECT_EQ(round.war(100).answer, RoundAnswer::Refused);
    EXPECT_EQ(round.surrender(), RoundAnswer::Refused);
    // Index 0 is the tied seven; index 1 is the first of the dealer's three covered cards.
    EXPECT_FALSE(round.getDealerCards()[1].isCardOpen());
    EXPECT_TRUE(round.getPlayerCards().back().isCardOpen());
    // The result is in the history as soon as the round is decided, before it is settled.
    EXPECT_EQ(round.getHistory().front(), PlayerWins);
    ASSERT_TRUE(round.settle().has_value());

    // Works straight after the settlement. It puts back the main and tie stakes but not the war
    // stake, which belonged to the finished round.
    ASSERT_EQ(round.rebet(), RoundAnswer::Done);
    EXPECT_EQ(round.getStake(Main), 100);
    EXPECT_EQ(round.getStake(TieBet), 10);
    EXPECT_EQ(round.getStake(War), 0);
}

TEST(CasinowarRound, RefusesStakesWhosePayoutCouldNotBeCounted) {
    CasinowarRound round;
    // A tie at war hands back four times the main stake.
    ASSERT_EQ(round.placeChip(Main, 536870911), RoundAnswer::Done);
    // Four times 536870911 is 2147483644, which a signed 32-bit number still holds; one coin more
    // makes 2147483648, which it does not.
    EXPECT_EQ(round.placeChip(Main, 1), RoundAnswer::TooLarge);
    // The round's winnings add the tie bet's ten to one to both stakes won at war (the stakes
    // here are ones that single precision holds exactly).
    CasinowarRound wide;
    // A separate round is needed, since the first one is already at its limit.
    ASSERT_EQ(wide.placeChip(Main, 500000000), RoundAnswer::Done);
    // Twice 500000000 plus ten times 114748368 is 2147483680, above 2147483647. The next check's
    // 114748352 brings the sum to 2147483520, which fits.
    EXPECT_EQ(wide.placeChip(TieBet, 114748368), RoundAnswer::TooLarge);
    EXPECT_EQ(wide.placeChip(TieBet, 114748352), RoundAnswer::Done);
    // Eleven times the tie stake comes back at once.
    EXPECT_TRUE(stakesFit(0, 195225600));
    // Eleven times 195225856 is 2147484416, too large, while the stake before it gives 2147481600.
    EXPECT_FALSE(stakesFit(0, 195225856));
}

TEST(CasinowarRound, TheShoeIsReplacedBeforeItCouldRunDryInAWar) {
    SeededRandom random(17);
    CasinowarRound round;
    bool replaced = false;
    // The bound ends the test with a failure, not an endless loop, if the shoe is never replaced.
    for (int deal = 0; deal < 400 && !replaced; ++deal) {
        ASSERT_EQ(round.placeChip(Main, 100), RoundAnswer::Done);
        // There may be no shoe before the first deal. The count is read ahead of the deal because
        // it is the deal that brings the new shoe.
        const size_t left = round.getShoe() ? round.getShoe()->count() : 0;
        ASSERT_EQ(round.deal(1000).answer, RoundAnswer::Done);
        if (round.getPhase() == CasinowarRound::Phase::WaitingForChoice) {
            // Going to war on each tie draws as many cards as a round can take, which is what the
            // shoe has to last for.
            ASSERT_EQ(round.war(1000).answer, RoundAnswer::Done);
        }
        for (const std::vector<CardObject>* hand : {&round.getPlayerCards(), &round.getDealerCards()}) {
            for (const CardObject& card : *hand) {
                // An empty shoe gives a card of value 0 and does not stop the round, so the value
                // has to be checked here.
                ASSERT_NE(card.getValue(), 0) << "a card from an empty shoe";
            }
        }
        // More cards after a deal than before it means a new shoe came. The first deal is left
        // out, as there was nothing to replace.
        if (left > 0 && round.getShoe()->count() > left) {
            EXPECT_LT(left, CasinowarDeck::CardsForARound);
            replaced = true;
        }
        ASSERT_TRUE(round.settle().has_value());
    }
    EXPECT_TRUE(replaced);
}

} // namespace
