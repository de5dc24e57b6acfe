/*
 * Checks how card numbers are sorted into poker categories and which group may be played over
 * another. Tables name cards as text, which cards() turns into numbers. A Big2PokerModel built
 * from the numbers then answers for category, weight and suit, and canGo() compares two models.
 * The static getHigherCardPairFromArray() classifies the same numbers separately, so the two
 * classifiers are checked side by side. A census of all five-card hands closes the gaps that the
 * hand-picked rows leave.
 */
#include "Classes/Capsa/Rules/Big2PokerModel.h"
#include "Classes/Capsa/Rules/CardNumber.h"
#include "tests/Classes/Capsa/Rules/NamedCards.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

// A card number is rank times four plus suit, with ranks running from 3 (0) up to 2 (12) and suits
// D, C, H, S as 0 to 3. So 10H is 7 * 4 + 2 = 30 and 2S is 12 * 4 + 3 = 51. Comparing two numbers
// therefore compares rank first and suit second.
TEST(CardNumber, OrdersTheDeckByRankThenSuit) {
    EXPECT_EQ(card("3D"), 0);
    EXPECT_EQ(card("3S"), 3);
    EXPECT_EQ(card("10H"), 30);
    EXPECT_EQ(card("2D"), 48);
    EXPECT_EQ(card("2S"), 51);
    EXPECT_EQ(capsa::cardFacePicture(30), "ui/Cards/10H.png");
    EXPECT_EQ(capsa::cardFacePicture(0), "ui/Cards/3D.png");
    EXPECT_EQ(capsa::cardFacePicture(51), "ui/Cards/2S.png");
}

// One group with the expected answer of both classifiers: category is what the model reports,
// hintCategory what the static function reports. They differ for single cards and for four equal
// cards, so neither column can stand in for the other.
struct Classification {
    const char* cards;
    int32_t category;
    int32_t weight;
    int32_t suit;
    int32_t hintCategory;
};

// Weight is the rank, 0 to 12, of the card that decides the group, and suit is that card's suit. A
// straight of 2-3-4-5-6 is decided by its 2, hence weight 12 and suit 1 for 2C, while A-2-3-4-5
// and the other runs that wrap around are no straight. A full house takes the weight of its
// triple: three 4s with two jacks give 1, three jacks with two 4s give 8. The order in which the
// cards are given does not matter.
TEST(Big2PokerModel, ClassifiesNamedGroups) {
    // Weight and suit are checked only where the category gives them (-1 = not checked).
    const Classification table[] = {
        {"3D", CARD_PAIR_SINGLE, 0, 0, CARD_PAIR_NONE},
        {"2S", CARD_PAIR_SINGLE, 12, 3, CARD_PAIR_NONE},
        {"7H 7S", CARD_PAIR_PAIR, 4, 3, CARD_PAIR_PAIR},
        {"7S 7D", CARD_PAIR_PAIR, 4, 3, CARD_PAIR_PAIR},
        {"7S 8S", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"KD KC KH", CARD_PAIR_TRIPLE, 10, 2, CARD_PAIR_TRIPLE},
        {"KD KC 2H", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"9D 9C 9H 9S", CARD_PAIR_NONE, -1, -1, CARD_PAIR_FOUR_OF_A_KIND},
        {"9D 9C 9H 9S 3D", CARD_PAIR_FOUR_OF_A_KIND, 6, -1, CARD_PAIR_NONE},
        {"4D 4C 4H JS JD", CARD_PAIR_FULL_HOUSE, 1, -1, CARD_PAIR_FULL_HOUSE},
        {"JS JD JH 4D 4C", CARD_PAIR_FULL_HOUSE, 8, -1, CARD_PAIR_FULL_HOUSE},
        {"3D 4C 5H 6S 7D", CARD_PAIR_STRAIGHT, 4, 0, CARD_PAIR_STRAIGHT},
        {"10H JH QH KH AH", CARD_PAIR_STRAIGHT_FLUSH, 11, 2, CARD_PAIR_STRAIGHT_FLUSH},
        {"JD QC KH AS 2D", CARD_PAIR_STRAIGHT, 12, 0, CARD_PAIR_STRAIGHT},
        {"2C 3D 4C 5H 6S", CARD_PAIR_STRAIGHT, 12, 1, CARD_PAIR_STRAIGHT},
        {"AD 2C 3D 4C 5H", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"KD AC 2D 3C 4H", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"QD KC AD 2C 3H", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"AS 2S 3S 4S 5S", CARD_PAIR_FLUSH, 12, 3, CARD_PAIR_FLUSH},
        {"3C 8C 9C JC KC", CARD_PAIR_FLUSH, 10, 1, CARD_PAIR_FLUSH},
        {"3D 3C 8H 8S KD", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"3D 5C 8H 10S KD", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"3D 4D 5D 6D", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
        {"3D 4D 5D 6D 7D 8D", CARD_PAIR_NONE, -1, -1, CARD_PAIR_NONE},
    };
    for (const Classification& row : table) {
        SCOPED_TRACE(row.cards);
        const std::vector<int32_t> group = cards(row.cards);
        const Big2PokerModel model(group);
        EXPECT_EQ(model.getCardPairInfo(), row.category);
        EXPECT_EQ(model.getCardCount(), static_cast<int32_t>(group.size()));
        if (row.weight >= 0) {
            EXPECT_EQ(model.getHighestCardWeight(), row.weight);
        }
        if (row.suit >= 0) {
            EXPECT_EQ(model.getCardSuit(), row.suit);
        }
        EXPECT_EQ(Big2PokerModel::getHigherCardPairFromArray(group), row.hintCategory);
    }
}

// A number outside 0 to 51, or the same number twice, spoils the whole group, even where the ranks
// alone would fit: {5, 5} is no pair and {0, 1, 2, 3, 3} is no four of a kind. Such a group may
// not even open a free lead.
TEST(Big2PokerModel, GroupsWithForeignOrRepeatedNumbersAreNoCombination) {
    const std::vector<std::vector<int32_t>> groups = {
        {52}, {-1}, {5, 5}, {4, 4, 5}, {0, 1, 2, 3, 3}, {0, 4, 8, 12, 99}, {48, 49, 50, 51, 1000}};
    for (const std::vector<int32_t>& group : groups) {
        EXPECT_EQ(Big2PokerModel(group).getCardPairInfo(), CARD_PAIR_NONE);
        EXPECT_FALSE(Big2PokerModel(group).canGo(nullptr));
        EXPECT_EQ(Big2PokerModel::getHigherCardPairFromArray(group), CARD_PAIR_NONE);
    }
}

struct Comparison {
    const char* play;
    const char* previous; // empty: a free lead
    bool allowed;
};

// Both groups must have the same number of cards, so a pair cannot answer a triple. Among five
// cards the category decides first, rising from straight through flush, full house and four of a
// kind to straight flush. Within one category the deciding card is compared by rank and then by
// suit: the flush with KS beats the one with KH, and 2C 3D 4C 5H 6S beats JD QC KH AS 2D because
// 2C is above 2D. An equal card does not win.
TEST(Big2PokerModel, DecidesWhatMayBePlayedOver) {
    const Comparison table[] = {
        {"3D", "", true},
        {"3D", "3C", false},
        {"3C", "3D", true},
        {"2S", "2H", true},
        {"2H", "2S", false},
        {"2H", "2H", false},
        {"3D", "2S", false},
        {"7S 7D", "7H 7C", true},
        {"7H 7C", "7S 7D", false},
        {"8D 8C", "7S 7H", true},
        {"7D 7C 7H", "8D 8C", false},
        {"8D 8C", "7D 7C 7H", false},
        {"4D 4C 4H 4S", "", false},
        // Straights: 2-3-4-5-6 is ranked by its 2.
        {"2C 3D 4C 5H 6S", "10D JC QH KS AS", true},
        {"2C 3D 4C 5H 6S", "JD QC KH AS 2D", true},
        {"JD QC KH AS 2D", "2C 3D 4C 5H 6S", false},
        // Categories among five cards.
        {"3C 5C 7C 9C JC", "10D JC QH KS AS", true},
        {"3D 3C 3H 4D 4C", "AS 3S 5S 7S 9S", true},
        {"3D 3C 3H 3S 4C", "2D 2C 2H AD AC", true},
        {"3D 4D 5D 6D 7D", "3C 3H 3S 3D 4C", true},
        {"3C 3H 3S 3D 4C", "3D 4D 5D 6D 7D", false},
        // Within a category the ranking card alone decides.
        {"3S 4S 5S 6S KS", "4H 6H 8H 10H KH", true},
        {"4D 5D 6D 8D AD", "3C 4C 5C 6C KC", true},
        {"3D 3C 3H 4D 4C", "2D 2C 2H AD AC", false},
        {"3D 4C 5H 6S 7D", "", true},
        {"3D 4C 5H 6S 8D", "", false},
        {"", "", false},
    };
    for (const Comparison& row : table) {
        SCOPED_TRACE(std::string(row.play) + " over " + row.previous);
        const std::vector<int32_t> play = cards(row.play);
        const std::vector<int32_t> previousCards = cards(row.previous);
        const Big2PokerModel model(play);
        const Big2PokerModel previous(previousCards);
        // A null previous group means a free lead, where a valid combination of another size or
        // category is as good as any other. Passing an empty model instead would test a different
        // case.
        EXPECT_EQ(model.canGo(previousCards.empty() ? nullptr : &previous), row.allowed);
    }
}

// A number without a title gives an empty string and not null, so the result can be compared as
// text.
TEST(Big2PokerModel, CategoryTitles) {
    EXPECT_STREQ(Big2PokerModel::getPairTitle(CARD_PAIR_NONE), "");
    EXPECT_STREQ(Big2PokerModel::getPairTitle(CARD_PAIR_FULL_HOUSE), "Full House");
    EXPECT_STREQ(Big2PokerModel::getPairTitle(CARD_PAIR_STRAIGHT_FLUSH), "StraightFlush");
    EXPECT_STREQ(Big2PokerModel::getPairTitle(9), "");
}

// Every five-card hand of the deck, with the count of each category.
TEST(Big2PokerModel, CensusOfAllFiveCardHands) {
    std::array<int64_t, CardPairCount> byModel{};
    std::array<int64_t, CardPairCount> byHint{};
    int64_t hands = 0;
    std::array<int32_t, 5> group{};
    for (group[0] = 0; group[0] < 52; ++group[0]) {
        // Each index starts one above the index before it, so a set of five cards is visited once
        // and not in its 120 orders. That gives 52 * 51 * 50 * 49 * 48 / 120 = 2,598,960 hands.
        for (group[1] = group[0] + 1; group[1] < 52; ++group[1]) {
            for (group[2] = group[1] + 1; group[2] < 52; ++group[2]) {
                for (group[3] = group[2] + 1; group[3] < 52; ++group[3]) {
                    for (group[4] = group[3] + 1; group[4] < 52; ++group[4]) {
                        ++hands;
                        ++byModel[static_cast<size_t>(Big2PokerModel(group).getCardPairInfo())];
                        ++byHint[static_cast<size_t>(Big2PokerModel::getHigherCardPairFromArray(group))];
                    }
                }
            }
        }
    }
    std::printf(
        "%lld hands: %lld straight flushes, %lld fours, %lld full houses, %lld flushes, %lld straights, "
        "%lld none\n",
        static_cast<long long>(hands), static_cast<long long>(byModel[CARD_PAIR_STRAIGHT_FLUSH]),
        static_cast<long long>(byModel[CARD_PAIR_FOUR_OF_A_KIND]),
        static_cast<long long>(byModel[CARD_PAIR_FULL_HOUSE]),
        static_cast<long long>(byModel[CARD_PAIR_FLUSH]), static_cast<long long>(byModel[CARD_PAIR_STRAIGHT]),
        static_cast<long long>(byModel[CARD_PAIR_NONE]));
    EXPECT_EQ(hands, 2'598'960);
    // The expected counts follow from the rules. Ten runs count as straights, from 3-7 up to J-2
    // plus 2-6, which in four suits makes 40 straight flushes. Fours are 13 * 48, full houses 13 *
    // 4 * 12 * 6, flushes 4 * 1287 - 40 and straights 10 * 1024 - 40. Allowing A-2-3-4-5 as well
    // would raise the straights and straight flushes.
    EXPECT_EQ(byModel[CARD_PAIR_STRAIGHT_FLUSH], 40);
    EXPECT_EQ(byModel[CARD_PAIR_FOUR_OF_A_KIND], 624);
    EXPECT_EQ(byModel[CARD_PAIR_FULL_HOUSE], 3'744);
    EXPECT_EQ(byModel[CARD_PAIR_FLUSH], 5'108);
    EXPECT_EQ(byModel[CARD_PAIR_STRAIGHT], 10'200);
    EXPECT_EQ(byModel[CARD_PAIR_SINGLE] + byModel[CARD_PAIR_PAIR] + byModel[CARD_PAIR_TRIPLE], 0);
    // The hint classifier agrees but for four equal cards with a fifth, which it reports as none.
    for (size_t category = CARD_PAIR_STRAIGHT; category < CardPairCount; ++category) {
        if (category != CARD_PAIR_FOUR_OF_A_KIND) {
            EXPECT_EQ(byHint[category], byModel[category]) << category;
        }
    }
    EXPECT_EQ(byHint[CARD_PAIR_FOUR_OF_A_KIND], 0);
    EXPECT_EQ(byHint[CARD_PAIR_NONE], byModel[CARD_PAIR_NONE] + 624);
}

} // namespace
