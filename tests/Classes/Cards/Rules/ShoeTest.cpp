/*
 * Draws shoes down to chosen counts and checks what comes off the front, how many cards remain and
 * whether another round may start. The playing limits are tested on both sides, at the last
 * playable count and one card below it. The plain shoe is expected in deck order, while the
 * baccarat and casino war shoes are expected shuffled, the baccarat one a second time half way
 * through. Drawing changes the shoe, so the steps within a test depend on their order.
 */
#include "Classes/Cards/Rules/Shoe.h"
#include "Classes/Cards/Rules/BaccaratDeck.h"
#include "Classes/Cards/Rules/CasinowarDeck.h"
#include "tests/Classes/Cards/Rules/CardsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

std::map<std::string, int> countCodes(const Deck& deck) {
    std::map<std::string, int> counts;
    for (const CardObject& card : deck.getCards()) {
        ++counts[card.getCardCode()];
    }
    return counts;
}

// Does nothing when the shoe already holds that many cards or fewer.
void drawDownTo(Deck& deck, size_t left) {
    while (deck.count() > left) {
        deck.DrawCard();
    }
}

TEST(Shoe, FourOrderedDecksPlayableWhileHalfIsLeft) {
    Shoe shoe(4);
    EXPECT_EQ(shoe.count(), 208u);
    EXPECT_EQ(shoe.getDecksNumber(), 4);
    EXPECT_EQ(shoe.DrawCard().getCardCode(), "2C");
    drawDownTo(shoe, 156);
    // Leaving 156 of 208 means exactly 52 are gone, so this is the first card of the second deck,
    // in the same order as the first.
    EXPECT_EQ(shoe.DrawCard().getCardCode(), "2C");
    drawDownTo(shoe, 104);
    EXPECT_TRUE(shoe.CanPlay());
    shoe.DrawCard();
    EXPECT_FALSE(shoe.CanPlay());
    // CanPlay only advises: a shoe past its limit still deals.
    EXPECT_EQ(shoe.DrawHand().size(), 2u);
}

TEST(Shoe, RefusesDeckCountsOutsideItsRange) {
    testing::internal::CaptureStdout();
    // A refused count in the constructor leaves a single deck, while a refused setDecksNumber
    // keeps the decks already there.
    Shoe wrong(7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: attempt set wrong decks number in shoe");
    EXPECT_EQ(wrong.count(), 52u);
    EXPECT_EQ(wrong.getDecksNumber(), 1);

    Shoe six(6);
    testing::internal::CaptureStdout();
    six.setDecksNumber(0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(six.count(), 312u);

    testing::internal::CaptureStdout();
    BaccaratDeck nine(9);
    CasinowarDeck war;
    // Five decks are refused, so the shoe keeps its six, 6 * 52 = 312.
    war.setDecksNumber(5);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(nine.count(), 52u);
    EXPECT_EQ(war.count(), 312u);
}

TEST(BaccaratDeck, EightShuffledDecksReshuffledOnceAtHalf) {
    SeededRandom random(11);
    BaccaratDeck shoe(8);
    EXPECT_EQ(shoe.count(), 416u);
    std::map<std::string, int> counts = countCodes(shoe);
    EXPECT_EQ(counts.size(), 52u);
    EXPECT_EQ(counts["AS"], 8);
    // Shuffled: the front is not the ordered run.
    std::string front;
    for (const CardObject& card : shoe.getCards()) {
        front += card.getCardCode();
        // Stops once more than 12 characters are gathered, enough for the six two-character codes
        // compared below.
        if (front.size() > 12) {
            break;
        }
    }
    EXPECT_NE(front.substr(0, 12), "2C3C4C5C6C7C");

    auto sameOrder = [](const std::list<CardObject>& a, std::list<CardObject>::const_iterator from,
                        const std::list<CardObject>& b) {
        // Both ends are passed, so lists of different length count as different. The start is
        // given separately to skip the card just drawn.
        return std::equal(from, a.end(), b.begin(), b.end(),
                          [](const CardObject& x, const CardObject& y) { return x.sameCard(y); });
    };
    drawDownTo(shoe, 208);
    EXPECT_FALSE(shoe.isReshuffled());
    // The draw that starts with 208 left reshuffles the rest first.
    const std::list<CardObject> before = shoe.getCards();
    shoe.DrawCard();
    EXPECT_TRUE(shoe.isReshuffled());
    EXPECT_FALSE(sameOrder(before, std::next(before.begin()), shoe.getCards()));
    const std::list<CardObject> settled = shoe.getCards();
    shoe.DrawCard();
    // Below half the order holds: the rest matches the earlier list without its first card, so the
    // shoe is not shuffled again on each draw.
    EXPECT_TRUE(sameOrder(settled, std::next(settled.begin()), shoe.getCards()));

    drawDownTo(shoe, 6);
    // Six cards are the most a coup takes, so six are enough and five are not.
    EXPECT_TRUE(shoe.CanPlay());
    shoe.DrawCard();
    EXPECT_FALSE(shoe.CanPlay());
}

TEST(BaccaratDeck, ReshuffleKeepsStackedCardsInFront) {
    SeededRandom random(5);
    BaccaratDeck shoe(8);
    drawDownTo(shoe, 208);
    shoe.Stack(shoeCards("9H 9D"));
    EXPECT_EQ(shoe.DrawCard().getCardCode(), "9H");
    // The shuffle has taken place while 9D was still waiting, so the next draw proves it left the
    // stacked cards alone.
    EXPECT_TRUE(shoe.isReshuffled());
    EXPECT_EQ(shoe.DrawCard().getCardCode(), "9D");
}

TEST(CasinowarDeck, SixShuffledDecksReplacedBeforeAWarCouldRunDry) {
    SeededRandom random(13);
    CasinowarDeck shoe;
    EXPECT_EQ(shoe.count(), 312u);
    EXPECT_EQ(countCodes(shoe)["7D"], 6);
    // A round with a war takes ten cards: the shoe must still hold them all.
    drawDownTo(shoe, 10);
    EXPECT_TRUE(shoe.CanPlay());
    shoe.DrawCard();
    EXPECT_FALSE(shoe.CanPlay());
}

} // namespace
