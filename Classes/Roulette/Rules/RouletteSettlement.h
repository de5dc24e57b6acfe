#pragma once
// The money of a roulette spin: which stakes the table accepts, whether a spin may start, and what the
// winning number pays back.

#include <cstdint>
#include <map>

namespace RouletteSettlement {

// Stacks by spot index (RouletteConfig::BettablePoints), each with its total value.
using Bets = std::map<int, int64_t>;

// The largest total stake the table takes. Nothing pays more than 36 times its stake, so every payout
// of an accepted table fits a 32-bit signed amount, as the win label and the statistics expect.
inline constexpr int64_t maxTotalBet = INT32_MAX / 36;

// Whether a chip of `chip` may join a table already holding `totalBet`; refused chips fly back.
bool acceptsChip(int64_t totalBet, int64_t chip);

enum class Refusal { None, NoBet, NotEnoughCoins };
// Why "spin" is refused, if it is: no bet, or coins below the stake (coins equal to it are enough).
Refusal checkSpin(int64_t totalBet, uint64_t coins);

int64_t totalBet(const Bets& bets);
// The number of a pocket index; 37 is pocket 0 again.
int winNumberForSector(int sector);
// Everything handed back for `winNumber`: each covering stack returns its value times (rate + 1), the
// stake included.
int64_t payout(const Bets& bets, int winNumber);

} // namespace RouletteSettlement
