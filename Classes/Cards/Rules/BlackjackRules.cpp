/*
 * Decides when the dealer draws, who wins and how many coins follow, without keeping any state
 * between calls. The drawing functions read a hand's totals from its open cards, and compare looks
 * at hand status first and at points only when no status settles it. All money is whole coins,
 * with halves rounded down, and stakeFits caps a stake by its largest possible return so that
 * later sums stay within Credit.
 */
#include "Classes/Cards/Rules/BlackjackRules.h"

#include <algorithm>
#include <vector>

namespace BlackjackRules {
namespace {
constexpr int32_t DealerStands = 17;
constexpr int32_t SoftDealerStands = 18;
// A split doubles the hands and a double doubles each again.
constexpr int64_t LargestStakeFactor = 4;
} // namespace

bool dealerShouldHit(const Hand& dealer, bool soft17) {
    const std::vector<int32_t> totals = dealer.getTotal(false);
    if (soft17) {
        // Two totals mean a soft hand. An ace and a six give 7 and 17, and 17 is below 18, so the
        // dealer draws; an ace and a seven give 18 and stand.
        if (totals.size() == 2) {
            return totals[1] < SoftDealerStands;
        }
        return totals.front() < DealerStands;
    }
    // The highest total decides here, so the same ace and six count as 17 and stand.
    return totals.back() < DealerStands;
}

int32_t drawToStand(Hand& dealer, Deck& shoe, bool soft17) {
    int32_t drawn = 0;
    while (dealerShouldHit(dealer, soft17)) {
        CardObject card = shoe.DrawCard();
        // The card must be open before it joins the hand, or the next check would not count it and
        // the dealer would draw too many.
        card.setCardOpen(true);
        dealer.Hit(card);
        ++drawn;
    }
    return drawn;
}

std::string pointsText(const Hand& hand) {
    const std::vector<int32_t> totals = hand.getTotal(false);
    std::string text = std::to_string(totals.front());
    if (totals.size() == 2) {
        text += '/';
        text += std::to_string(totals[1]);
    }
    return text;
}

Comparison compare(const Hand& player, Credit playerInsurance, const Hand& dealer) {
    const Hand::Status mine = player.GetStatus();
    const Hand::Status theirs = dealer.GetStatus();
    // This test comes first so that a bust player loses even when the dealer is bust as well.
    if (mine == Hand::Bust) {
        return Comparison::Loses;
    }
    // Two blackjacks have to be handled before the general dealer blackjack case below, which
    // would make the player lose.
    if (mine == Hand::BlackJack && theirs == Hand::BlackJack) {
        return playerInsurance > 0 ? Comparison::Loses : Comparison::Push;
    }
    if (mine == Hand::TwentyOne && theirs == Hand::TwentyOne) {
        return Comparison::Push;
    }
    if (theirs == Hand::Bust) {
        return Comparison::Wins;
    }
    if (theirs == Hand::BlackJack) {
        return Comparison::Loses;
    }
    const int32_t high = player.getTotal(true).back();
    const int32_t dealerHigh = dealer.getTotal(true).back();
    if (high == dealerHigh) {
        return Comparison::Push;
    }
    return high < dealerHigh ? Comparison::Loses : Comparison::Wins;
}

Credit winnings(Credit stake, bool blackjack) {
    if (blackjack) {
        // The product is formed in 64 bits and halved last: a stake of 25 gives 75 / 2 = 37.
        return static_cast<Credit>((int64_t{3} * stake) / 2);
    }
    return stake;
}

Credit surrenderReturn(Credit stake) {
    return stake / 2;
}

Credit insuranceFor(Credit stake) {
    return stake / 2;
}

int64_t largestReturn(int64_t stake) {
    // A stake of 100 can become two hands of 200, each bringing back 400, so the result is 800.
    return 2 * LargestStakeFactor * stake;
}

bool stakeFits(int64_t stake) {
    return stake >= 0 && fitsCredit(largestReturn(stake));
}

} // namespace BlackjackRules
