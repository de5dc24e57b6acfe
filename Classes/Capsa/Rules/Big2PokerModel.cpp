/*
 * Classifies a group of cards and compares two classified groups. setCard checks the group, works
 * out its category, and stores the weight and suit that settle ties; canGo then compares these
 * stored values. Five-card groups go through shapeOf, which counts the cards once for both setCard
 * and getHigherCardPairFromArray. Both reject bad card numbers before anything uses a number or
 * its weight as an index.
 */
#include "Classes/Capsa/Rules/Big2PokerModel.h"

#include "Classes/Capsa/Rules/CardNumber.h"

#include <algorithm>

// Indexed by CardPairInfo, so the order here must follow that of the enum.
const std::array<const char*, CardPairCount> gCardPairTitle{
    "", "Single", "Pair", "Triple", "Straight", "Flush", "Full House", "Four of a Kind", "StraightFlush"};

using namespace capsa;

namespace {

constexpr size_t FiveCards = 5;

// True when every number is a card of the deck and none repeats.
bool isCleanGroup(Big2PokerModel::Cards cards) {
    std::array<bool, CardCount> seen{};
    for (int32_t number : cards) {
        // The range test comes first, because the number is an index into seen.
        if (!isValidCardNumber(number) || seen[static_cast<size_t>(number)]) {
            return false;
        }
        seen[static_cast<size_t>(number)] = true;
    }
    return true;
}

// The suits do not matter here. An empty group would count as true without front() being read, but
// the callers exclude it by size.
bool allOfOneWeight(Big2PokerModel::Cards cards) {
    return std::all_of(cards.begin(), cards.end(),
                       [&](int32_t number) { return cardWeight(number) == cardWeight(cards.front()); });
}

// What both classifiers need to know of five cards.
struct FiveCardShape {
    std::array<int32_t, WeightCount> perWeight{};
    // The largest number of cards sharing one weight, and below it that weight.
    int32_t largestCount = 0;
    int32_t largestWeight = 0;
    // How many different weights occur, which tells 3+2 from 3+1+1.
    int32_t weightsHeld = 0;
    int32_t highestNumber = 0;
    bool flush = true;
    bool straight = false;
};

// Runs through the weights with the 2 before the 3 only at the start, so that 2-3-4-5-6 and
// J-Q-K-A-2 are straights and A-2-3-4-5 is not.
bool formsStraight(const std::array<int32_t, WeightCount>& perWeight) {
    // Counts links between neighbouring weights, not cards: four links in a row join five weights.
    // In 2-3-4-5-6 the 3 links back to the 2 and the 4, 5 and 6 follow, which makes four. In
    // A-2-3-4-5 the run from the 3 stops at three links, and the A-2 link at the far end starts a
    // new run.
    int32_t run = 0;
    for (int32_t weight = 0; weight < WeightCount; ++weight) {
        const int32_t before = weight == 0 ? WeightOfTwo : weight - 1;
        const bool both =
            perWeight[static_cast<size_t>(weight)] > 0 && perWeight[static_cast<size_t>(before)] > 0;
        run = both ? run + 1 : 0;
        if (run == 4) {
            return true;
        }
    }
    return false;
}

// Needs a group that is not empty and has passed isCleanGroup, since it reads front() and uses the
// weights as indices.
FiveCardShape shapeOf(Big2PokerModel::Cards cards) {
    FiveCardShape shape;
    shape.highestNumber = cards.front();
    for (int32_t number : cards) {
        ++shape.perWeight[static_cast<size_t>(cardWeight(number))];
        shape.highestNumber = std::max(shape.highestNumber, number);
        shape.flush = shape.flush && cardSuit(number) == cardSuit(cards.front());
    }
    for (int32_t weight = 0; weight < WeightCount; ++weight) {
        const int32_t count = shape.perWeight[static_cast<size_t>(weight)];
        // On equal counts the lower weight stays. The weight is used only for groups of three or
        // four, and five cards hold at most one of those.
        if (count > shape.largestCount) {
            shape.largestCount = count;
            shape.largestWeight = weight;
        }
        shape.weightsHeld += count > 0 ? 1 : 0;
    }
    shape.straight = formsStraight(shape.perWeight);
    return shape;
}

// The double case is tested first; otherwise a straight flush would be reported as a plain flush.
int32_t flushOrStraight(const FiveCardShape& shape) {
    if (shape.flush && shape.straight) {
        return CARD_PAIR_STRAIGHT_FLUSH;
    }
    if (shape.flush) {
        return CARD_PAIR_FLUSH;
    }
    return shape.straight ? CARD_PAIR_STRAIGHT : CARD_PAIR_NONE;
}

bool isFullHouse(const FiveCardShape& shape) {
    // Both tests are needed: 3+1+1 also has a largest count of three, and 4+1 also holds two
    // weights.
    return shape.largestCount == 3 && shape.weightsHeld == 2;
}

} // namespace

void Big2PokerModel::setCard(Cards cards) {
    // Everything is reset first, so a rejected group leaves no trace of an earlier one. The count
    // is that of the cards given, even when they form no combination. Four cards match no branch
    // below and stay CARD_PAIR_NONE.
    m_cardPairInfo = CARD_PAIR_NONE;
    m_cardCount = static_cast<int32_t>(cards.size());
    m_highestCardWeight = 0;
    m_cardSuit = 0;
    if (cards.empty() || !isCleanGroup(cards)) {
        return;
    }
    if (cards.size() == 1) {
        m_cardPairInfo = CARD_PAIR_SINGLE;
        m_highestCardWeight = cardWeight(cards.front());
        m_cardSuit = cardSuit(cards.front());
    } else if (cards.size() == 2 || cards.size() == 3) {
        if (allOfOneWeight(cards)) {
            m_cardPairInfo = cards.size() == 2 ? CARD_PAIR_PAIR : CARD_PAIR_TRIPLE;
            m_highestCardWeight = cardWeight(cards.front());
            // The best suit in the group speaks for it, so of two pairs of the same weight the one
            // holding the higher suit wins.
            for (int32_t number : cards) {
                m_cardSuit = std::max(m_cardSuit, cardSuit(number));
            }
        }
    } else if (cards.size() == FiveCards) {
        const FiveCardShape shape = shapeOf(cards);
        if (shape.largestCount == 4) {
            m_cardPairInfo = CARD_PAIR_FOUR_OF_A_KIND;
            // The weight of the four, or of the three below, decides. The suit stays 0, as one
            // deck cannot supply two such groups of the same weight.
            m_highestCardWeight = shape.largestWeight;
        } else if (isFullHouse(shape)) {
            m_cardPairInfo = CARD_PAIR_FULL_HOUSE;
            m_highestCardWeight = shape.largestWeight;
        } else {
            // The card with the largest number stands for the whole group. Its weight and suit are
            // stored even when the category comes out as none.
            m_cardPairInfo = flushOrStraight(shape);
            m_highestCardWeight = cardWeight(shape.highestNumber);
            m_cardSuit = cardSuit(shape.highestNumber);
        }
    }
}

bool Big2PokerModel::canGo(const Big2PokerModel* previous) const {
    if (m_cardPairInfo == CARD_PAIR_NONE) {
        return false;
    }
    if (previous == nullptr) {
        return true;
    }
    // Groups of different sizes never meet, so the category test below matters only among five
    // cards, where a flush (5) beats any straight (4) whatever their weights.
    if (m_cardCount != previous->m_cardCount) {
        return false;
    }
    if (m_cardPairInfo != previous->m_cardPairInfo) {
        return m_cardPairInfo > previous->m_cardPairInfo;
    }
    if (m_highestCardWeight != previous->m_highestCardWeight) {
        return m_highestCardWeight > previous->m_highestCardWeight;
    }
    // Strictly greater, so a combination that is equal in every respect may not be played.
    return m_cardSuit > previous->m_cardSuit;
}

int32_t Big2PokerModel::getHigherCardPairFromArray(Cards cards) {
    if (cards.size() < 2 || cards.size() > FiveCards || !isCleanGroup(cards)) {
        return CARD_PAIR_NONE;
    }
    if (cards.size() < FiveCards) {
        if (!allOfOneWeight(cards)) {
            return CARD_PAIR_NONE;
        }
        // Indexed by the number of cards. Entries 0 and 1 only fill the places of sizes refused
        // above.
        constexpr std::array<int32_t, 5> BySize{CARD_PAIR_NONE, CARD_PAIR_NONE, CARD_PAIR_PAIR,
                                                CARD_PAIR_TRIPLE, CARD_PAIR_FOUR_OF_A_KIND};
        return BySize[cards.size()];
    }
    const FiveCardShape shape = shapeOf(cards);
    // Four equal cards with a fifth have two weights and a repeated suit pattern that is neither
    // flush nor straight, so they come out as none.
    return isFullHouse(shape) ? CARD_PAIR_FULL_HOUSE : flushOrStraight(shape);
}

const char* Big2PokerModel::getPairTitle(int32_t category) {
    return category >= 0 && category < static_cast<int32_t>(CardPairCount)
               ? gCardPairTitle[static_cast<size_t>(category)]
               : "";
}
