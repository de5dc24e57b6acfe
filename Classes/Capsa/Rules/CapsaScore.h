#pragma once
// The score of a finished game of Big Two: what each loser pays for the cards left in his hand,
// the bombs, and the winner's take. Every client scores every seat by these same rules.

#include "Classes/Capsa/Rules/CapsaRulePoints.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CapsaRoom;

namespace capsa {

using SeatScores = std::array<int32_t, 4>;

// What each other seated player pays the player of a bomb that is still standing when he plays again.
inline constexpr int32_t FourOfAKindBombPoints = 15;
inline constexpr int32_t StraightFlushBombPoints = 20;

// The points per card by the number of cards left.
int32_t pointsPerCard(size_t cardsLeft, const CapsaRulePoints& rules);

// The penalty (zero or negative) for the cards left: each card at its rate, each 2 and a hand that is
// exactly four of a kind or a straight flush cost extra.
int64_t cardsLeftPenalty(std::span<const int32_t> cardsLeft, const CapsaRulePoints& rules);

// Seats 0 to maxplayers - 1, fewer cards left first, in the order of the exchange sort every client uses.
std::vector<size_t> resultOrder(const CapsaRoom& room);

// The bomber gains `points` from every other seat that holds a stored player.
void payBomb(const CapsaRoom& room, size_t bomberSeat, int32_t points, SeatScores& scores);

// Adds each seat's penalty and gives the first seat without cards the sum. Scores clamp at 32 bits.
void addFinalScores(const CapsaRoom& room, SeatScores& scores);

// Score times the stake unit, clamped to a signed 32-bit change.
int32_t coinChange(int32_t score, uint32_t stakeUnit);

using SeatCoins = std::array<int64_t, 4>;

// The coins the scores move at a table that bets coins, the same on every client. A loser pays his
// score times the stake, but never more than the coins his published player card shows (a seat
// whose card this client has not read pays in full); the gainers, the winner first in the order
// of the result, are paid from what the losers paid, each at most his own score's worth. The
// changes therefore sum to zero, and no client credits coins that another did not take.
SeatCoins settledCoins(const CapsaRoom& room, const SeatScores& scores);

} // namespace capsa
