#include "Classes/Capsa/Rules/CapsaHints.h"
#include "tests/Classes/Capsa/Rules/NamedCards.h"

#include <gtest/gtest.h>

namespace {

using capsa::CardGroup;

TEST(CapsaHints, FindsRunsAndFiveCardChoicesInChoiceOrder) {
    // Given out of order: the search sorts the hand first.
    const capsa::CardPairLists lists = capsa::findCardPairs(cards("7C 3C 5D 3D 7D 4D 6D"));
    EXPECT_EQ(lists[CARD_PAIR_PAIR], (std::vector<CardGroup>{cards("3D 3C"), cards("7D 7C")}));
    EXPECT_TRUE(lists[CARD_PAIR_TRIPLE].empty());
    EXPECT_EQ(
        lists[CARD_PAIR_STRAIGHT],
        (std::vector<CardGroup>{cards("3D 4D 5D 6D 7C"), cards("3C 4D 5D 6D 7D"), cards("3C 4D 5D 6D 7C")}));
    EXPECT_EQ(lists[CARD_PAIR_STRAIGHT_FLUSH], (std::vector<CardGroup>{cards("3D 4D 5D 6D 7D")}));
    EXPECT_TRUE(lists[CARD_PAIR_FLUSH].empty());
    EXPECT_TRUE(lists[CARD_PAIR_SINGLE].empty());
}

TEST(CapsaHints, FourOfAKindComesFromTheRunOfFourOnly) {
    const capsa::CardPairLists lists = capsa::findCardPairs(cards("9D 9C 9H 9S KD"));
    EXPECT_EQ(lists[CARD_PAIR_PAIR].size(), 3U);
    EXPECT_EQ(lists[CARD_PAIR_TRIPLE].size(), 2U);
    EXPECT_EQ(lists[CARD_PAIR_FOUR_OF_A_KIND], (std::vector<CardGroup>{cards("9D 9C 9H 9S")}));
    EXPECT_TRUE(lists[CARD_PAIR_FULL_HOUSE].empty());
}

TEST(CapsaHints, FullHousesAndFlushesOfAFullHand) {
    const capsa::CardPairLists lists = capsa::findCardPairs(cards("3D 3C 3H 5D 5S 8D 10D QD 2D 4C 6H 9S KS"));
    // Three 3s and two 5s make one triple and one full house.
    EXPECT_EQ(lists[CARD_PAIR_TRIPLE].size(), 1U);
    EXPECT_EQ(lists[CARD_PAIR_FULL_HOUSE], (std::vector<CardGroup>{cards("3D 3C 3H 5D 5S")}));
    // Diamonds 3, 5, 8, 10, Q, 2: six of them give six flushes.
    EXPECT_EQ(lists[CARD_PAIR_FLUSH].size(), 6U);
    // 2-3-4-5-6 with any of the three 3s and either 5.
    EXPECT_EQ(lists[CARD_PAIR_STRAIGHT].size(), 6U);
    EXPECT_TRUE(capsa::findCardPairs({}).at(CARD_PAIR_PAIR).empty());
}

} // namespace
