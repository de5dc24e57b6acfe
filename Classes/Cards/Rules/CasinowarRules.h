#pragma once
// The pure casino war rules: the comparison of the two cards, and what each area pays for each
// result.

#include "Classes/Cards/Rules/CardObject.h"
#include "Classes/Cards/Rules/Credit.h"

#include <cstdint>
#include <vector>

namespace CasinowarRules {

enum CasinowarBetType : int32_t { Main = 0, War = 1, TieBet = 2 };
constexpr int32_t AreaCount = 3;
enum CasinowarResultType : int32_t { PlayerWins = 0, DealerWins = 1, Surrendered = 2, TieAtWar = 3 };

constexpr float MainPayout = 1.0f;
constexpr float WarPayout = 1.0f;
constexpr float TiePayout = 10.0f;

// The value of the hand's last card, ace high; 0 for an empty hand.
int32_t points(const std::vector<CardObject>& cards);
// The decision of the player's points against the dealer's; equal points decide only at war.
CasinowarResultType result(int32_t playerPoints, int32_t dealerPoints);

// The tie side bet, paid at once on the first tie of a round: its winnings at 10:1.
Credit tieWinnings(Credit tieStake);

struct Settlement {
    // Handed back at the end of the round.
    Credit credit = 0;
    // Winnings paid at the end (main and war stakes).
    Credit winnings = 0;
    // Stakes the house keeps and that earn experience as losses, one entry per stake.
    std::vector<Credit> lost;
    // Half of a surrendered stake, handed back and earning experience of its own.
    Credit surrendered = 0;
};
// The settlement of the stakes still on the table. A won war pays the main stake 1:1 and loses
// the war stake; a tie at war pays both 1:1; a tie stake still lying there is lost.
Settlement settle(Credit mainStake, Credit warStake, Credit tieStake, CasinowarResultType outcome);

// The most a round can bring back, at once (the tie bet) or at its end, for these stakes.
int64_t largestReturn(Credit mainStake, Credit tieStake);
bool stakesFit(Credit mainStake, Credit tieStake);

} // namespace CasinowarRules
