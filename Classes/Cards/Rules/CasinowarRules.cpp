/*
 * Works out outcomes and money without keeping state: settle turns an outcome into payments, and
 * stakesFit tells beforehand whether the largest of them can be counted. Both sides use the same
 * payout constants, so limits follow the payouts.
 */
#include "Classes/Cards/Rules/CasinowarRules.h"

#include <algorithm>

namespace CasinowarRules {

int32_t points(const std::vector<CardObject>& cards) {
    return cards.empty() ? 0 : cards.back().CasinowarValue();
}

CasinowarResultType result(int32_t playerPoints, int32_t dealerPoints) {
    if (playerPoints > dealerPoints) {
        return PlayerWins;
    }
    if (dealerPoints > playerPoints) {
        return DealerWins;
    }
    return TieAtWar;
}

Credit tieWinnings(Credit tieStake) {
    return winningsAt(tieStake, TiePayout);
}

Settlement settle(Credit mainStake, Credit warStake, Credit tieStake, CasinowarResultType outcome) {
    Settlement settlement;
    auto win = [&settlement](Credit stake, float payout) {
        const Credit won = winningsAt(stake, payout);
        settlement.winnings += won;
        // Credit includes the stake, winnings do not: 100 at 1:1 adds 200 and 100.
        settlement.credit += won + stake;
    };
    if (mainStake > 0) {
        if (outcome == Surrendered) {
            // Whole coins only: a stake of 25 hands back 12, and the rest is not listed in lost.
            settlement.surrendered = mainStake / 2;
            settlement.credit += settlement.surrendered;
        } else if (outcome == PlayerWins || outcome == TieAtWar) {
            win(mainStake, MainPayout);
        } else {
            settlement.lost.push_back(mainStake);
        }
    }
    if (tieStake > 0) {
        settlement.lost.push_back(tieStake);
    }
    if (warStake > 0) {
        if (outcome == TieAtWar) {
            win(warStake, WarPayout);
        } else {
            // Also reached by a won war: with 100 on each, credit is 200 and this 100 is lost.
            settlement.lost.push_back(warStake);
        }
    }
    return settlement;
}

int64_t largestReturn(Credit mainStake, Credit tieStake) {
    const int64_t main = mainStake;
    const int64_t tieBet = tieStake + wideWinningsAt(tieStake, TiePayout);
    // Both stakes won at a tie at war.
    const int64_t atWar = 2 * (main + wideWinningsAt(main, MainPayout));
    // The round's winnings: the tie bet at the first tie, then both stakes.
    const int64_t roundWinnings = wideWinningsAt(tieStake, TiePayout) + 2 * wideWinningsAt(main, MainPayout);
    // Main 100 and tie 50 give 550, 400 and 700, so 700 is the answer.
    return std::max({tieBet, atWar, roundWinnings});
}

bool stakesFit(Credit mainStake, Credit tieStake) {
    // The plain sum is tested too, because the deal adds both stakes as a Credit.
    return mainStake >= 0 && tieStake >= 0 && fitsCredit(int64_t{mainStake} + tieStake) &&
           fitsCredit(largestReturn(mainStake, tieStake));
}

} // namespace CasinowarRules
