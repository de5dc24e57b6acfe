/*
 * Checks how a blackjack hand adds up its cards and which moves it allows, and then the rules
 * built on it: when the dealer draws, the text of the points, who wins and what is paid. Hands are
 * built from codes in which a minus sign marks a face-down card, because several results depend on
 * whether a card is open. Some methods take a flag that decides whether closed cards count.
 */
#include "Classes/Cards/Rules/Hand.h"
#include "Classes/Cards/Rules/BlackjackRules.h"
#include "tests/Classes/Cards/Rules/CardsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Cards from codes, all open except those marked with a leading '-'.
Hand handOf(const std::string& codes, bool splitted = false) {
    Hand hand;
    size_t at = 0;
    while (at < codes.size()) {
        // After the last code no space is found, and the search result is far beyond the text; the
        // smaller of the two values is then the text's length.
        const size_t end = std::min(codes.find(' ', at), codes.size());
        std::string code = codes.substr(at, end - at);
        const bool closed = !code.empty() && code[0] == '-';
        // A bad code throws here, so a mistyped case fails instead of giving a shorter hand.
        CardObject card = CardObject::fromCode(closed ? code.substr(1) : code).value();
        card.setCardOpen(!closed);
        hand.Hit(card);
        // Skips the space. After the last code this lies past the length and ends the loop.
        at = end + 1;
    }
    hand.setSplitted(splitted);
    return hand;
}

TEST(Hand, TotalsStatusAndHit) {
    struct Case {
        const char* cards;
        bool splitted;
        // The lower total comes first, with aces as 1, followed by the one with an ace as 11 if it
        // does not exceed 21.
        std::vector<int32_t> totals;
        Hand::Status status;
        bool canHit;
    };
    // Ace, ace, nine is 1 + 1 + 9 = 11, or 21 with one ace as 11. Ace, six, king is 17, and its 27
    // is dropped. A soft 21 may still hit because its lower total is 11, whereas king, queen, ace
    // has 21 as its only total and may not. The same ace and king are a blackjack normally but a
    // plain 21 in a split hand.
    const Case cases[] = {
        {"AS KH", false, {11, 21}, Hand::BlackJack, true},
        {"AS KH", true, {11, 21}, Hand::TwentyOne, true},
        {"AS 6H", false, {7, 17}, Hand::Live, true},
        {"AS 6H KD", false, {17}, Hand::Live, true},
        {"AS AH 9C", false, {11, 21}, Hand::TwentyOne, true},
        {"KS QH 5C", false, {25}, Hand::Bust, false},
        {"KS QH", false, {20}, Hand::Live, true},
        {"KS QH AC", false, {21}, Hand::TwentyOne, false},
        {"", false, {0}, Hand::Bust, true},
        // A closed ace never makes a hand soft, but still makes a blackjack.
        {"-AS 6H", false, {7}, Hand::Live, true},
        {"-AS KH", false, {11}, Hand::BlackJack, true},
    };
    for (const Case& c : cases) {
        const Hand hand = handOf(c.cards, c.splitted);
        EXPECT_EQ(hand.getTotal(true), c.totals) << c.cards;
        EXPECT_EQ(hand.GetStatus(), c.status) << c.cards;
        EXPECT_EQ(hand.CanHit(), c.canHit) << c.cards;
    }
    Hand finished = handOf("AS 6H");
    finished.setFinished(true);
    // A finished hand keeps only its best total, so 7 or 17 becomes 17.
    EXPECT_EQ(finished.getTotal(false), std::vector<int32_t>{17});
    // Without the flag the closed ace is left out, and only the six counts.
    EXPECT_EQ(handOf("-AS 6H").getTotal(false), std::vector<int32_t>{6});
}

TEST(Hand, SplitSurrenderAndAceTests) {
    EXPECT_TRUE(handOf("8S 8H").CanSplit());
    // Both cards are worth 10, but a split needs the same rank and not just the same value.
    EXPECT_FALSE(handOf("JS QH").CanSplit());
    EXPECT_FALSE(handOf("10S KH").CanSplit());
    EXPECT_FALSE(handOf("8S 8H 2C").CanSplit());
    EXPECT_TRUE(handOf("8S 9H").CanSurrender());
    EXPECT_FALSE(handOf("8S 9H", true).CanSurrender());
    EXPECT_FALSE(handOf("8S 2H 5C").CanSurrender());
    EXPECT_TRUE(handOf("AS -KH").FirstOfTwoCardsIsAce());
    // The order of the cards counts: an ace in second place does not answer this, whether open or
    // not.
    EXPECT_FALSE(handOf("KH -AS").FirstOfTwoCardsIsAce());
    EXPECT_FALSE(handOf("AS").FirstOfTwoCardsIsAce());
    EXPECT_TRUE(handOf("AS AH").HasTwoAces());
    EXPECT_FALSE(handOf("-AS 5H").HasAce(false));
    EXPECT_TRUE(handOf("-AS 5H").HasAce(true));

    Hand split = handOf("AS");
    EXPECT_FALSE(split.isSplitted(false));
    split.setSplitted(true);
    EXPECT_TRUE(split.isSplitted(false));
    // With the flag the question is about split aces, which have to be marked separately from the
    // split itself.
    EXPECT_FALSE(split.isSplitted(true));
    split.setSplitAces(true);
    EXPECT_TRUE(split.isSplitted(true));
}

TEST(BlackjackRules, DealerDrawsToSoft17OnlyWithTheSetting) {
    struct Case {
        const char* cards;
        bool soft17;
        bool hits;
    };
    // Ace, five, ace is 7 or 17 and so still a soft 17, which draws under the setting. Nine,
    // seven, ace is a hard 17, because the ace can only count 1, and stands. In ten and a covered
    // six the covered card counts, so the dealer draws on 16.
    const Case cases[] = {
        {"AS 6H", true, true},    {"AS 6H", false, false},   {"AS 7H", true, false},
        {"AS 7H", false, false},  {"10S 6H", true, true},    {"10S 6H", false, true},
        {"10S 7H", true, false},  {"10S 7H", false, false},  {"10S -6H", true, true},
        {"AS 5H AC", true, true}, {"9S 7H AC", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlackjackRules::dealerShouldHit(handOf(c.cards), c.soft17), c.hits)
            << c.cards << " soft17 " << c.soft17;
    }
}

TEST(BlackjackRules, TheDealerDrawsToStandInOneGo) {
    // The drawn cards count as they come, so the drawing stops: ace, five, then a ten and a two.
    Hand dealer = handOf("AS 5H");
    // Starts with an empty pile, so the shoe holds nothing but the three stacked cards.
    Deck shoe(std::list<CardObject>{});
    shoe.Stack(shoeCards("10C 2D 9S"));
    // Ace-five is 6 or 16. The ten makes a hard 16, the two makes 18, and drawing stops with the
    // nine still in the shoe. If the drawn cards were not counted at once, the dealer would go on
    // past 18.
    EXPECT_EQ(BlackjackRules::drawToStand(dealer, shoe, true), 2);
    EXPECT_EQ(dealer.getTotal(false), std::vector<int32_t>{18});
    EXPECT_EQ(shoe.count(), 1u);
    Hand standing = handOf("10S 7H");
    // The result is the number of cards drawn, 0 for a hand that already stands.
    EXPECT_EQ(BlackjackRules::drawToStand(standing, shoe, true), 0);
}

TEST(BlackjackRules, PointsText) {
    EXPECT_EQ(BlackjackRules::pointsText(handOf("AS 6H")), "7/17");
    EXPECT_EQ(BlackjackRules::pointsText(handOf("AS 6H 10C")), "17");
    // The covered ace is left out of the text, so the points do not give it away.
    EXPECT_EQ(BlackjackRules::pointsText(handOf("10S -AH")), "10");
    EXPECT_EQ(BlackjackRules::pointsText(Hand{}), "0");
}

TEST(BlackjackRules, ComparesAHandWithTheDealers) {
    using BlackjackRules::Comparison;
    struct Case {
        const char* player;
        bool splitted;
        // The coins put on insurance, 0 for none. It changes one outcome here: blackjack against
        // blackjack is a push without insurance and a loss with it.
        int32_t insurance;
        const char* dealer;
        Comparison expected;
    };
    // Ten, six, nine is 25 and loses both to the dealer's 17 and to a dealer who reached 24, so
    // the player's bust is decided before the dealer's total matters. Three sevens push against a
    // dealer's 21 of three cards.
    const Case cases[] = {
        {"10S KH", false, 0, "9S AH", Comparison::Push},
        {"AS KH", false, 50, "AD QC", Comparison::Loses},
        {"AS KH", false, 0, "AD QC", Comparison::Push},
        {"AS KH", false, 0, "7D 4C KH", Comparison::Push},
        {"10S 8H", false, 0, "10D 6C 9H", Comparison::Wins},
        {"10S 8H", false, 0, "10D 7C", Comparison::Wins},
        {"10S 6H", false, 0, "10D 7C", Comparison::Loses},
        {"AS KH", false, 0, "10D 7C", Comparison::Wins},
        {"10S KH", true, 0, "AD QC", Comparison::Loses},
        {"7S 7H 7C", false, 0, "10D 4C 7H", Comparison::Push},
        // A bust hand loses, also against a dealer who went bust.
        {"10S 6H 9C", false, 0, "10D 6C 8H", Comparison::Loses},
        {"10S 6H 9C", false, 0, "10D 7C", Comparison::Loses},
        {"", false, 0, "10D 6C 8H", Comparison::Loses},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlackjackRules::compare(handOf(c.player, c.splitted), c.insurance, handOf(c.dealer)),
                  c.expected)
            << c.player << " against " << c.dealer;
    }
}

TEST(BlackjackRules, PayoutsAndTheLargestStake) {
    EXPECT_EQ(BlackjackRules::winnings(100, false), 100);
    // The profit alone, without the stake: three to two for a blackjack, even money otherwise.
    EXPECT_EQ(BlackjackRules::winnings(100, true), 150);
    EXPECT_EQ(BlackjackRules::winnings(5, true), 7);
    // Halves are rounded down, here and for the insurance, so an odd stake of 101 gives 50 in
    // both.
    EXPECT_EQ(BlackjackRules::surrenderReturn(101), 50);
    EXPECT_EQ(BlackjackRules::insuranceFor(101), 50);
    // Split and doubled twice over, then won: eight times the stake must still be countable.
    EXPECT_TRUE(BlackjackRules::stakeFits(268435455));
    // Eight times 268435456 is 2147483648, one above the largest signed 32-bit number.
    EXPECT_FALSE(BlackjackRules::stakeFits(268435456));
    EXPECT_FALSE(BlackjackRules::stakeFits(-1));
}

} // namespace
