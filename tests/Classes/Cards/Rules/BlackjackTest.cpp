/*
 * Plays blackjack rounds off shoes whose first cards are fixed, and compares the coins moved, the
 * settlement, the offered actions and the refusals with worked values. The helper runs one round
 * in the order the class needs: a chip, the deal, the listed actions, then the settlement. The
 * tests that look at refusals drive a round by hand instead. The round is told the player's
 * balance with each call, so a test can pass whatever balance makes a check succeed or fail. Coins
 * are negative when the player pays and positive when coins come back during play.
 */
#include "Classes/Cards/Rules/BlackjackRound.h"
#include "tests/Classes/Cards/Rules/CardsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Answer = BlackjackRound::Answer;

struct Played {
    // The coins of the deal and of each action, in order.
    std::vector<Credit> coins;
    // What the settlement hands back, stakes included. It stays 0 when the payout already came as
    // coins during play, as with even money.
    Credit credit = 0;
    Credit won = 0;
    Credit lost = 0;
    // Sum of the coins and the credit: a win of 100 gives -100 + 0 + 200 = 100.
    int64_t net = 0;
};

// Deals a round off a stacked shoe (player, dealer, player, dealer hole card, then every card
// in the order it is drawn), plays the actions and settles.
Played play(const char* cards, Credit stake, const std::vector<BlackJackActions>& actions,
            bool soft17 = true) {
    BlackjackRound round(soft17);
    round.stackCards(shoeCards(cards));
    uint64_t balance = 1000000;
    // Plain expectations are used in this helper because gtest's fatal assertions need a function
    // that returns void.
    EXPECT_EQ(round.addChip(stake, balance), Answer::Done);
    Played played;
    // The deal is put in front, so the first entry of the coins is the stake and each case lists
    // just what follows it.
    std::vector<BlackJackActions> all{Deal};
    all.insert(all.end(), actions.begin(), actions.end());
    for (BlackJackActions action : all) {
        const BlackjackRound::Step step = round.act(action, balance);
        EXPECT_EQ(step.answer, Answer::Done) << cards << ": action " << action;
        played.coins.push_back(step.coins);
        // Adding a negative step to the unsigned balance wraps around and so subtracts; the
        // million at the start keeps the true result well above zero.
        balance += step.coins;
        played.net += step.coins;
    }
    EXPECT_TRUE(round.isFinished()) << cards;
    const std::optional<BlackjackRound::Settlement> settlement = round.settle();
    if (settlement) {
        played.credit = settlement->credit;
        played.won = settlement->won;
        played.lost = settlement->lost;
        played.net += settlement->credit;
    }
    // A round settles once. A second call must give nothing, or the payout could be credited
    // twice.
    EXPECT_FALSE(round.settle().has_value());
    return played;
}

TEST(BlackjackRound, StackedRoundsPayWhatEachOutcomeIsWorth) {
    struct Case {
        const char* name;
        const char* cards;
        Credit stake;
        // Empty when the deal alone ends the round, as with a player's blackjack against a nine.
        std::vector<BlackJackActions> actions;
        // One entry more than the actions, because the deal comes first.
        std::vector<Credit> coins;
        Credit credit;
        int64_t net;
        // Only the last case turns this off, to replay the same cards under the other rule.
        bool soft17 = true;
    };
    // Some cases traced. A blackjack on 5 wins 7, since 7.5 is rounded down, and hands back 12.
    // Split aces end the round at once: ace-king beats the dealer's 17 but pays 200, not 250, as a
    // split 21 is no blackjack, and ace-five loses. In the doubled bust the first hand reaches 23,
    // the second stands on 18 and the dealer goes to 26, so 300 is paid in and 200 comes back. In
    // the soft 17 pair the dealer holds ace-six: drawing the three gives 20 and beats 18, standing
    // loses to it.
    const Case cases[] = {
        {"win", "10S 9H 9C 8D", 100, {Stand}, {-100, 0}, 200, 100},
        {"blackjack, the dealer draws nothing", "AS 9H KC 6D", 100, {}, {-100}, 250, 150},
        {"blackjack on an odd stake", "AS 9H KC 8D", 5, {}, {-5}, 12, 7},
        {"push", "10S 9H 8C 9D", 100, {Stand}, {-100, 0}, 100, 0},
        {"lose", "10S 9H 7C 9D", 100, {Stand}, {-100, 0}, 0, -100},
        {"bust, the dealer draws nothing", "10S 9H 6C 6D 9S", 100, {Hit}, {-100, 0}, 0, -100},
        {"the dealer busts", "10S 6H 8C 10D 9S", 100, {Stand}, {-100, 0}, 200, 100},
        {"double", "5S 9H 6C 8D 10S", 100, {Double}, {-100, -100}, 400, 200},
        {"double after a hit", "2S 9H 3C 8D 6H 10S", 100, {Hit, Double}, {-100, 0, -100}, 400, 200},
        {"split eights", "8S 10H 8C 7D 10S 3C", 100, {Split, Stand, Stand}, {-100, -100, 0, 0}, 200, 0},
        {"split aces take one card each", "AS 10H AC 7D KS 5C", 100, {Split}, {-100, -100}, 200, 0},
        {"a doubled bust loses though the dealer busts",
         "8S 10H 8C 6D 5H 10C 10S 10D",
         100,
         {Split, Double, Stand},
         {-100, -100, -100, 0},
         200,
         -100},
        {"surrender returns half, rounded down", "10S 9H 6C 8D", 101, {Surrender}, {-101, 50}, 0, -51},
        {"insurance against a blackjack pays 1:1", "10S AH 9C KD", 100, {Insurance}, {-100, -50}, 100, -50},
        {"insurance lost, hand won", "10S AH 9C 7D", 100, {Insurance, Stand}, {-100, -50, 0}, 200, 50},
        {"even money", "AS AH KC 7D", 100, {EvenMoney}, {-100, 200}, 0, 100},
        {"blackjack against blackjack is a push", "AS AH KC KD", 100, {Stand}, {-100, 0}, 100, 0},
        {"surrender in the insurance round", "10S AH 6C 7D", 100, {Surrender}, {-100, 50}, 0, -50},
        {"the dealer peeks a ten-up blackjack", "9S 10H 9C AD", 100, {}, {-100}, 0, -100},
        {"the dealer hits a soft 17", "10S AH 8C 6D 3S", 100, {Pass, Stand}, {-100, 0, 0}, 0, -100},
        {"the dealer stands on a soft 17",
         "10S AH 8C 6D 3S",
         100,
         {Pass, Stand},
         {-100, 0, 0},
         200,
         100,
         false},
    };
    for (const Case& c : cases) {
        // Puts the case's name on failures inside the helper too, not just on the comparisons
        // below.
        SCOPED_TRACE(c.name);
        const Played played = play(c.cards, c.stake, c.actions, c.soft17);
        EXPECT_EQ(played.coins, c.coins);
        EXPECT_EQ(played.credit, c.credit);
        EXPECT_EQ(played.net, c.net);
    }
}

// These counters are not meant to give the net by subtraction. A win nets 100 but counts 200 won
// and 0 lost, because the returned stake is included; a surrender nets -50 but counts 50 on both
// sides.
TEST(BlackjackRound, WonAndLostCountEveryCoinOfTheRound) {
    // A win of 100 on 100: 200 handed back.
    Played win = play("10S 9H 9C 8D", 100, {Stand});
    EXPECT_EQ(win.won, 200);
    EXPECT_EQ(win.lost, 0);
    // A surrender: the half handed back counts as won and as lost.
    Played surrender = play("10S 9H 6C 8D", 100, {Surrender});
    EXPECT_EQ(surrender.won, 50);
    EXPECT_EQ(surrender.lost, 50);
    // Insurance against a blackjack: the stake is lost, the insurance and its payout come back.
    Played insured = play("10S AH 9C KD", 100, {Insurance});
    EXPECT_EQ(insured.won, 100);
    EXPECT_EQ(insured.lost, 100);
    // An insurance lost and a bust: both stakes count as lost.
    Played bust = play("10S AH 6C 7D 9S", 100, {Insurance, Hit});
    EXPECT_EQ(bust.won, 0);
    // The stake of 100 plus the insurance of 50; the hand goes to 10 + 6 + 9 = 25.
    EXPECT_EQ(bust.lost, 150);
}

TEST(BlackjackRound, OffersWhatTheHandAllows) {
    BlackjackRound round;
    // With no stake remembered yet, a new round does not offer a rebet. The lists are compared in
    // order, so the order of the actions matters as well.
    EXPECT_EQ(round.possibleActions(), std::vector<BlackJackActions>{Deal});
    round.stackCards(shoeCards("8S 10H 8C 7D 3S 3C 9H"));
    ASSERT_EQ(round.addChip(100, 1000), Answer::Done);
    ASSERT_EQ(round.act(Deal, 1000).answer, Answer::Done);
    // The dealer shows a ten, so no insurance choice comes before the normal actions.
    EXPECT_EQ(round.possibleActions(), (std::vector<BlackJackActions>{Stand, Hit, Split, Double, Surrender}));
    ASSERT_EQ(round.act(Split, 900).answer, Answer::Done);
    // Split hands cannot surrender, and a seat splits once even when a pair comes again.
    EXPECT_EQ(round.possibleActions(), (std::vector<BlackJackActions>{Stand, Hit, Double}));
    // A refused action leaves the hand as it was, which is why the stand below still works.
    EXPECT_EQ(round.act(Surrender, 800).answer, Answer::Refused);
    EXPECT_EQ(round.act(Deal, 800).answer, Answer::Refused);
    ASSERT_EQ(round.act(Stand, 800).answer, Answer::Done);
    // Hands are counted from 0, so standing on the first one moves play to the second.
    EXPECT_EQ(round.getCurrent(), 1);
    ASSERT_EQ(round.act(Hit, 800).answer, Answer::Done);
    // 8 3 9 makes 20: it may still hit, and double even after a hit.
    EXPECT_EQ(round.possibleActions(), (std::vector<BlackJackActions>{Stand, Hit, Double}));
}

TEST(BlackjackRound, RefusesWhatTheBalanceDoesNotCover) {
    BlackjackRound round;
    round.stackCards(shoeCards("10S AH 9C 7D 8S 8H 8C 8D"));
    // The refused chip does not stay on the hand: the next one is checked as 100 against 150, not
    // as 200.
    EXPECT_EQ(round.addChip(100, 99), Answer::NotEnough);
    ASSERT_EQ(round.addChip(100, 150), Answer::Done);
    // The chips on the hand must be covered together.
    EXPECT_EQ(round.addChip(100, 150), Answer::NotEnough);
    ASSERT_EQ(round.act(Deal, 150).answer, Answer::Done);
    // The insurance needs a balance above it.
    EXPECT_EQ(round.act(Insurance, 50).answer, Answer::NotEnough);
    EXPECT_EQ(round.act(Insurance, 51).coins, -50);
    EXPECT_EQ(round.act(Double, 99).answer, Answer::NotEnough);
    // The offer is made without knowing the balance, so the double stays listed though 99 has just
    // failed to cover it. Having taken insurance does not remove the surrender.
    EXPECT_EQ(round.possibleActions(), (std::vector<BlackJackActions>{Stand, Hit, Double, Surrender}));
}

TEST(BlackjackRound, NoChipJoinsOrLeavesAfterTheDeal) {
    BlackjackRound round;
    round.stackCards(shoeCards("10S 9H 7C 8D"));
    EXPECT_EQ(round.act(Deal, 1000).answer, Answer::NoBet);
    ASSERT_EQ(round.addChip(200, 1000), Answer::Done);
    ASSERT_EQ(round.addChip(100, 1000), Answer::Done);
    EXPECT_EQ(round.takeChip(200), Answer::Done);
    // Only 100 is left on the hand, so a second 200 cannot be taken off it.
    EXPECT_EQ(round.takeChip(200), Answer::Refused);
    EXPECT_EQ(round.getHands().front().bet, 100);
    // Chips cost nothing when placed; the deal charges what is still on the hand.
    ASSERT_EQ(round.act(Deal, 1000).coins, -100);
    EXPECT_EQ(round.addChip(100, 1000), Answer::Refused);
    EXPECT_EQ(round.takeChip(100), Answer::Refused);
    EXPECT_EQ(round.getHands().front().bet, 100);
}

TEST(BlackjackRound, RefusesAStakeWhosePayoutCouldNotBeCounted) {
    BlackjackRound round;
    // Far above the stakes used here, so that the size limit gives the answer and not the balance.
    const uint64_t rich = uint64_t{1} << 40;
    ASSERT_EQ(round.addChip(200000000, rich), Answer::Done);
    // The total would be 268435456, and eight times that is 2147483648, one more than a signed
    // 32-bit number holds. One coin less still fits.
    EXPECT_EQ(round.addChip(68435456, rich), Answer::TooLarge);
    EXPECT_EQ(round.addChip(68435455, rich), Answer::Done);
    // A negative chip would lower the total and pass the size limit, so it has to be refused for
    // its sign.
    EXPECT_EQ(round.addChip(-5, rich), Answer::Refused);
}

TEST(BlackjackRound, RebetAndARefusedDealRememberTheStake) {
    BlackjackRound round;
    ASSERT_EQ(round.addChip(300, 1000), Answer::Done);
    EXPECT_EQ(round.act(Deal, 200).answer, Answer::NotEnough);
    // The stake is remembered even though the deal was refused for want of balance.
    EXPECT_EQ(round.getLastBet(), 300);
    EXPECT_EQ(round.possibleActions(), (std::vector<BlackJackActions>{Deal, Rebet}));
    round.stackCards(shoeCards("10S 9H 9C 8D"));
    ASSERT_EQ(round.act(Deal, 1000).answer, Answer::Done);
    round.act(Stand, 700);
    ASSERT_TRUE(round.settle().has_value());
    round.newRound();
    EXPECT_EQ(round.getHands().front().bet, 0);
    // A balance of 0 does not stop the rebet, which just puts the stake back; covering it is
    // checked at the deal.
    ASSERT_EQ(round.act(Rebet, 0).answer, Answer::Done);
    EXPECT_EQ(round.getHands().front().bet, 300);
}

TEST(BlackjackRound, AShoeServesUntilHalfIsDealtThenANewOneComes) {
    // Declared before the round, so the seeded source is in place when the round is built and is
    // removed after the round is gone.
    SeededRandom random(21);
    BlackjackRound round;
    // Four decks of 52, which makes half the shoe 104 cards.
    EXPECT_EQ(round.getShoe().count(), 208u);
    int rounds = 0;
    while (round.getShoe().CanPlay()) {
        ASSERT_EQ(round.addChip(100, 1000), Answer::Done);
        ASSERT_EQ(round.act(Deal, 1000).answer, Answer::Done);
        while (!round.isFinished()) {
            const std::vector<BlackJackActions> offered = round.possibleActions();
            const bool stand = std::find(offered.begin(), offered.end(), Stand) != offered.end();
            // When the insurance choice does not offer a stand, passing moves the round on, so the
            // loop always has an action to play.
            ASSERT_EQ(round.act(stand ? Stand : Pass, 1000).answer, Answer::Done);
        }
        round.settle();
        ++rounds;
        // No new round is begun on a spent shoe, because that would replace it before its count
        // can be checked below.
        if (round.getShoe().CanPlay()) {
            round.newRound();
        }
    }
    EXPECT_GT(rounds, 10);
    EXPECT_LT(round.getShoe().count(), 104u);
    // Cards stacked on the spent shoe come off the new one.
    round.stackCards(shoeCards("AS 9H KS 8D"));
    round.newRound();
    // The four stacked cards are part of the 208 and not extra to them.
    EXPECT_EQ(round.getShoe().count(), 208u);
    ASSERT_EQ(round.addChip(100, 1000), Answer::Done);
    ASSERT_EQ(round.act(Deal, 1000).answer, Answer::Done);
    EXPECT_EQ(round.getHands().front().hand.GetStatus(), Hand::BlackJack);
    EXPECT_EQ(round.settle()->credit, 250);
}

} // namespace
