/*
 * Derives everything from the cards and three flags on each call. getTotal is the base: GetStatus
 * asks it with closed cards included, CanHit with open cards only, so the two can see different
 * sums.
 */
#include "Classes/Cards/Rules/Hand.h"

namespace {
constexpr int32_t Target = 21;
constexpr int32_t SoftAceBonus = 10;
constexpr int32_t TenValue = 10;
constexpr int32_t LargestHitTotal = 20;
} // namespace

std::vector<int32_t> Hand::getTotal(bool includeClosed) const {
    int32_t sum = 0;
    for (const CardObject& card : cards) {
        if (includeClosed || card.isCardOpen()) {
            sum += card.BlackJackValue();
        }
    }
    // An open ace with a sum of 7 gives 7 and 17; with a sum of 12 the bonus would reach 22, so
    // only 12 is reported.
    if (sum + SoftAceBonus <= Target && HasAce(false)) {
        if (finished) {
            return {sum + SoftAceBonus};
        }
        return {sum, sum + SoftAceBonus};
    }
    return {sum};
}

Hand::Status Hand::GetStatus() const {
    if (cards.empty()) {
        return Bust;
    }
    // Tested before the totals, which would call the same two cards TwentyOne. A split hand skips
    // this and gets TwentyOne instead.
    if (cards.size() == 2 && !splitted && HasAce(true) &&
        (cards[0].BlackJackValue() == TenValue || cards[1].BlackJackValue() == TenValue)) {
        return BlackJack;
    }
    const std::vector<int32_t> totals = getTotal(true);
    // The first total is the lowest, so a soft hand is never bust.
    if (totals.front() > Target) {
        return Bust;
    }
    if (totals.front() == Target || (totals.size() == 2 && totals[1] == Target)) {
        return TwentyOne;
    }
    return Live;
}

bool Hand::CanHit() const {
    const std::vector<int32_t> totals = getTotal(false);
    // Two totals mean a soft hand, which may hit whatever its high value.
    return totals.size() == 2 || totals.front() <= LargestHitTotal;
}

bool Hand::CanSplit() const {
    return cards.size() == 2 && cards[0].getValue() == cards[1].getValue();
}

bool Hand::CanSurrender() const {
    return cards.size() == 2 && !splitted;
}

bool Hand::FirstOfTwoCardsIsAce() const {
    return cards.size() == 2 && cards[0].getValue() == CardObject::Ace;
}

bool Hand::HasAce(bool includeClosed) const {
    for (const CardObject& card : cards) {
        if (card.getValue() == CardObject::Ace && (card.isCardOpen() || includeClosed)) {
            return true;
        }
    }
    return false;
}

bool Hand::HasTwoAces() const {
    return cards.size() == 2 && cards[0].getValue() == CardObject::Ace &&
           cards[1].getValue() == CardObject::Ace;
}

bool Hand::isSplitted(bool aces) const {
    if (!splitted) {
        return false;
    }
    return aces ? splitAces : true;
}
