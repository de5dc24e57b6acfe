/*
 * Holds the drawing rules and the payout arithmetic as functions without state of their own. play
 * draws from the shoe it is given and decides the outcome from the final points; settle then
 * applies that outcome to the stakes. largestReturn follows the same paying rules for every
 * possible outcome, so the two must change together, or stakesFit would approve stakes whose
 * settlement no longer fits.
 */
#include "Classes/Cards/Rules/BaccaratRules.h"

#include <algorithm>

namespace BaccaratRules {
namespace {
constexpr int32_t PointsModulo = 10;
constexpr int32_t NaturalPoints = 8;
constexpr int32_t PlayerStandsFrom = 6;
constexpr int32_t BankerAloneStandsFrom = 6;
} // namespace

float payoutOf(BaccaratBetType area) {
    switch (area) {
    case Player:
        return PlayerPayout;
    case Banker:
        return BankerPayout;
    case Tie:
        return TiePayout;
    }
    return 0.0f;
}

int32_t points(const std::vector<CardObject>& cards) {
    int32_t sum = 0;
    for (const CardObject& card : cards) {
        sum += card.BaccaratValue();
    }
    // Keeps the last digit: card values 7 and 8 sum to 15 and count as 5.
    return sum % PointsModulo;
}

bool isNatural(int32_t playerPoints, int32_t bankerPoints) {
    return playerPoints >= NaturalPoints || bankerPoints >= NaturalPoints;
}

bool playerDraws(int32_t playerPoints) {
    return playerPoints < PlayerStandsFrom;
}

// Applies only once the player has drawn; third is the baccarat value of that card. With 5 points
// the banker draws on a third card of 4 and stands on a 3.
bool bankerDraws(int32_t bankerPoints, int32_t third) {
    switch (bankerPoints) {
    case 0:
    case 1:
    case 2:
        return true;
    case 3:
        return third != 8;
    case 4:
        return third >= 2 && third <= 7;
    case 5:
        return third >= 4 && third <= 7;
    case 6:
        return third >= 6 && third <= 7;
    default:
        return false;
    }
}

bool bankerDrawsAlone(int32_t bankerPoints) {
    return bankerPoints < BankerAloneStandsFrom;
}

BaccaratBetType result(int32_t playerPoints, int32_t bankerPoints) {
    if (playerPoints > bankerPoints) {
        return Player;
    }
    if (bankerPoints > playerPoints) {
        return Banker;
    }
    return Tie;
}

Coup play(Deck& shoe) {
    Coup coup;
    for (int pass = 0; pass < 2; ++pass) {
        coup.player.push_back(shoe.DrawCard());
        coup.banker.push_back(shoe.DrawCard());
    }
    // Both totals come from the first two cards. The banker's decision below uses them together
    // with the player's third card, not the player's new total.
    const int32_t player = points(coup.player);
    const int32_t banker = points(coup.banker);
    // A natural on either side ends the coup with four cards.
    if (!isNatural(player, banker)) {
        if (playerDraws(player)) {
            const CardObject third = shoe.DrawCard();
            coup.player.push_back(third);
            if (bankerDraws(banker, third.BaccaratValue())) {
                coup.banker.push_back(shoe.DrawCard());
            }
        } else if (bankerDrawsAlone(banker)) {
            coup.banker.push_back(shoe.DrawCard());
        }
    }
    for (CardObject& card : coup.player) {
        card.setCardOpen(true);
    }
    for (CardObject& card : coup.banker) {
        card.setCardOpen(true);
    }
    coup.result = result(points(coup.player), points(coup.banker));
    return coup;
}

// Credit is what goes back to the balance, stakes included, while winnings is the profit alone.
// With 100 on Player and 50 on Banker, a tie gives credit 150, winnings 0 and lost 0.
Settlement settle(const Stakes& stakes, BaccaratBetType outcome) {
    Settlement settlement;
    for (size_t area = 0; area < AreaCount; ++area) {
        const Credit stake = stakes[area];
        if (stake <= 0) {
            continue;
        }
        const auto type = static_cast<BaccaratBetType>(area);
        if (type == outcome) {
            const Credit won = winningsAt(stake, payoutOf(type));
            settlement.winnings += won;
            settlement.credit += won + stake;
        } else if (outcome == Tie) {
            // A tie returns the player and banker stakes.
            settlement.credit += stake;
        } else {
            settlement.lost += stake;
        }
    }
    return settlement;
}

// Tries each outcome in turn, in 64 bits because the stakes have not yet been found to fit. Tie
// has to count the Player and Banker stakes too, since they are returned along with the tie
// payout.
int64_t largestReturn(const Stakes& stakes) {
    int64_t largest = 0;
    for (size_t outcome = 0; outcome < AreaCount; ++outcome) {
        int64_t credit = 0;
        for (size_t area = 0; area < AreaCount; ++area) {
            if (area == outcome) {
                credit +=
                    stakes[area] + wideWinningsAt(stakes[area], payoutOf(static_cast<BaccaratBetType>(area)));
            } else if (outcome == Tie) {
                credit += stakes[area];
            }
        }
        largest = std::max(largest, credit);
    }
    return largest;
}

bool stakesFit(const Stakes& stakes) {
    return std::all_of(stakes.begin(), stakes.end(), [](Credit stake) { return stake >= 0; }) &&
           fitsCredit(largestReturn(stakes));
}

} // namespace BaccaratRules
