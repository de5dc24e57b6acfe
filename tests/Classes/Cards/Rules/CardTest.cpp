/*
 * Checks what a card is worth in each game, how its code is written and read back, and how a deck
 * orders, sorts, shuffles and deals its cards. Cards stacked on a deck are dealt before the rest
 * of the pile, and shuffling does not disturb them. Shuffles are made repeatable in two ways: a
 * queue of exact draws, which has to be cleared afterwards, or a seeded generator that is in force
 * while its object lives.
 */
#include "Classes/Cards/Rules/CardObject.h"
#include "Classes/Cards/Rules/Deck.h"
#include "tests/Classes/Cards/Rules/CardsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CardObject, ValuesInEachGame) {
    struct Case {
        int32_t value;
        int32_t blackjack;
        int32_t baccarat;
        int32_t casinowar;
    };
    // Jack, queen and king count 10 in blackjack, 0 in baccarat and their rank in casino war. The
    // ace is stored as 14 but counts 1 in the first two games; making it 11 is left to the
    // blackjack hand. Value 0 is the missing card and counts nothing in any game.
    const Case cases[] = {
        {2, 2, 2, 2},    {9, 9, 9, 9},    {10, 10, 10, 10}, {11, 10, 0, 11},
        {12, 10, 0, 12}, {13, 10, 0, 13}, {14, 1, 1, 14},   {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const CardObject card(CardObject::Hearts, c.value);
        EXPECT_EQ(card.BlackJackValue(), c.blackjack) << c.value;
        EXPECT_EQ(card.BaccaratValue(), c.baccarat) << c.value;
        EXPECT_EQ(card.CasinowarValue(), c.casinowar) << c.value;
    }
    // A card starts face down, so a test that needs it counted as open has to open it.
    EXPECT_FALSE(CardObject(0, 2).isCardOpen());
}

TEST(CardObject, CodesAndPictures) {
    EXPECT_EQ(CardObject(CardObject::Hearts, CardObject::Ten).getCardCode(), "10H");
    EXPECT_EQ(CardObject(CardObject::Spades, CardObject::Ace).getCardCode(), "AS");
    EXPECT_EQ(CardObject(CardObject::Clubs, CardObject::Two).getCardCode(), "2C");
    EXPECT_EQ(CardObject::NO_CARD.getCardCode(), "0C");
    // A value or suit out of range is left out of the code instead of failing: here only the
    // suit's letter remains, and in the next check only the number.
    EXPECT_EQ(CardObject(3, 15).getCardCode(), "S");
    EXPECT_EQ(CardObject(4, 5).getCardCode(), "5");
    EXPECT_EQ(CardObject(CardObject::Diamonds, CardObject::Queen).getPicturePath(), "ui/Cards/QD.png");
}

TEST(CardObject, ReadsCodesBackForEveryCard) {
    for (int32_t suit = 0; suit < 4; ++suit) {
        for (int32_t value = 2; value <= 14; ++value) {
            const CardObject card(suit, value);
            const std::optional<CardObject> read = CardObject::fromCode(card.getCardCode());
            // Stops the test before an empty result is dereferenced.
            ASSERT_TRUE(read.has_value()) << card.getCardCode();
            EXPECT_TRUE(read->sameCard(card)) << card.getCardCode();
        }
    }
    // Small letters are read as well, though codes are written in capitals.
    EXPECT_TRUE(CardObject::fromCode("kd")->sameCard(CardObject(CardObject::Diamonds, CardObject::King)));
}

TEST(CardObject, RefusesWhatIsNotACard) {
    // The code of the missing card is refused too, so that one code can be written but not read
    // back.
    for (const char* code : {"", "H", "1H", "11H", "0C", "10", "AX", "10HH", "A S", "JOKER"}) {
        EXPECT_FALSE(CardObject::fromCode(code).has_value()) << code;
    }
    // One bad code fails the whole list; the good cards around it are not returned.
    EXPECT_FALSE(CardObject::fromCodes("10H XX AS").has_value());
    const std::vector<CardObject> cards = CardObject::fromCodes("  10H\tAS 2C ").value();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0].getCardCode() + cards[1].getCardCode() + cards[2].getCardCode(), "10HAS2C");
    EXPECT_TRUE(CardObject::fromCodes("").value().empty());
}

TEST(Deck, NewDeckDrawsInOrderThenRunsDry) {
    Deck deck;
    EXPECT_EQ(deck.count(), 52u);
    std::string first;
    // Fourteen draws pass through all thirteen clubs, ace last, and show that diamonds follow.
    for (int i = 0; i < 14; ++i) {
        first += deck.DrawCard().getCardCode() + " ";
    }
    EXPECT_EQ(first, "2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 2D ");
    // Leaves one card, so that the last of the order can be checked before the deck is empty.
    while (deck.count() > 1) {
        deck.DrawCard();
    }
    EXPECT_EQ(deck.DrawCard().getCardCode(), "AS");
    // Capturing has to start before the draw, since an empty deck prints its message and returns a
    // card of value 0 instead of throwing.
    testing::internal::CaptureStdout();
    const CardObject none = deck.DrawCard();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: No cards in Deck!");
    EXPECT_EQ(none.getValue(), 0);
    EXPECT_EQ(none.BlackJackValue(), 0);
}

TEST(Deck, PushSortAndCopy) {
    Deck deck;
    // A pushed card goes on top and is the next one drawn.
    deck.PushCard(CardObject(CardObject::Hearts, CardObject::King));
    EXPECT_EQ(deck.DrawCard().getCardCode(), "KH");
    // The braces matter: with round brackets this line would declare a function and not a deck.
    Deck pair(std::list<CardObject>{});
    EXPECT_EQ(pair.count(), 0u);

    std::list<CardObject> twoDecks = Deck().getCards();
    // Kept in a named list, because both ends of the inserted range must come from the same list.
    const std::list<CardObject> second = Deck().getCards();
    twoDecks.insert(twoDecks.end(), second.begin(), second.end());
    Deck sorted(twoDecks);
    sorted.Sort();
    std::string front;
    for (int i = 0; i < 5; ++i) {
        front += sorted.DrawCard().getCardCode() + " ";
    }
    // Sorting goes by value first and then by suit, in the order clubs, diamonds, hearts.
    EXPECT_EQ(front, "2C 2C 2D 2D 2H ");
}

TEST(Deck, ShuffleDrawsFromTheRandomSource) {
    // Draws of 0 make four passes that swap nothing: 1 draw for the passes, 52 for each.
    casino::queueDraws(std::vector<uint32_t>(1 + 4 * 52, 0));
    Deck still;
    still.Shuffle();
    // Draws left in the queue would otherwise be used by the next shuffle.
    casino::clearQueuedDraws();
    EXPECT_EQ(still.getCards().front().getCardCode(), "2C");
    EXPECT_EQ(still.getCards().back().getCardCode(), "AS");
    // One draw of 1 at the very end of the first pass would swap nothing either; a 1 first swaps
    // the two front cards in the first pass and nothing after.
    std::vector<uint32_t> draws(1 + 4 * 52, 0);
    // Index 0 is the draw for the number of passes, so index 1 is the first draw of the first
    // pass.
    draws[1] = 1;
    casino::queueDraws(draws);
    Deck swapped;
    swapped.Shuffle();
    casino::clearQueuedDraws();
    EXPECT_EQ(swapped.DrawCard().getCardCode(), "3C");
    EXPECT_EQ(swapped.DrawCard().getCardCode(), "2C");

    SeededRandom one(7);
    Deck a;
    a.Shuffle();
    // Takes over from the first generator and starts the same sequence again, so the second deck
    // repeats the first. The third deck goes on from where the sequence stands and comes out
    // different.
    SeededRandom two(7);
    Deck b;
    b.Shuffle();
    Deck c;
    c.Shuffle();
    std::string codesA, codesB, codesC;
    for (int i = 0; i < 52; ++i) {
        codesA += a.DrawCard().getCardCode();
        codesB += b.DrawCard().getCardCode();
        codesC += c.DrawCard().getCardCode();
    }
    EXPECT_EQ(codesA, codesB);
    EXPECT_NE(codesA, codesC);
}

TEST(Deck, StackedCardsComeFirstAndSurviveShuffles) {
    SeededRandom random(3);
    Deck deck;
    deck.Stack(shoeCards("10H AS"));
    // A second stack goes behind the first, giving 10H, AS, KD.
    deck.Stack(shoeCards("KD"));
    // Taken out of the pile, so the deck still holds 52 cards, each once.
    EXPECT_EQ(deck.count(), 52u);
    deck.Shuffle();
    EXPECT_EQ(deck.stackedCards().size(), 3u);
    EXPECT_EQ(deck.DrawCard().getCardCode(), "10H");
    // Shuffling with part of the stack already dealt must not move the two cards still waiting.
    deck.Shuffle();
    EXPECT_EQ(deck.DrawCard().getCardCode(), "AS");
    EXPECT_EQ(deck.DrawCard().getCardCode(), "KD");
    EXPECT_TRUE(deck.stackedCards().empty());
    int aces = 0;
    while (deck.count() > 0) {
        aces += deck.DrawCard().getCardCode() == "AS" ? 1 : 0;
    }
    // The ace of spades was dealt from the stack, so finding it again in the pile would mean
    // stacking had copied it.
    EXPECT_EQ(aces, 0);

    // A card the pile no longer holds is still dealt when stacked.
    Deck empty(std::list<CardObject>{});
    empty.Stack(shoeCards("QS"));
    const CardObject queen = empty.DrawCard();
    EXPECT_EQ(queen.getCardCode(), "QS");
    EXPECT_FALSE(queen.isCardOpen());
    // Stacked cards are included in the count, so it returns to 0 once the queen is dealt.
    EXPECT_EQ(empty.count(), 0u);
}

} // namespace
