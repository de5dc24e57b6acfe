#pragma once
// The money of a spin: stake, coins won, the big-win and level-up rules, and the bet choice.
// Coins are 64-bit: thirty lines of the top pay at the top bet would not fit in 32 bits.

#include "Classes/Slots/Rules/SlotsWinEvaluation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SlotsPayout {

// A win of at least this many stakes earns the big-win celebration.
inline constexpr int64_t bigWinStakes = 2;

// The stake of one paid spin.
int64_t totalBet(int32_t betPerLine, int activeLines);
// Whether a spin may start: free spins cost nothing, a paid spin needs the whole stake.
bool canSpin(uint64_t coins, int64_t totalBet, bool freeSpin);

// The spin's win in coins: line pays and the jackpot alike are multiplied by the bet per line.
int64_t coinsWon(const SlotsWinEvaluation& evaluation, uint32_t jackpot, int32_t betPerLine);
bool isBigWin(int64_t spinWin, int64_t totalBet);
// How heavily the coins rain: the win in stakes.
float coinRainIntensity(int64_t spinWin, int64_t totalBet);
// The coins added on a level-up, on top of the win.
int64_t levelUpBonus(int level, int32_t bonusPerLevel);

// The bet index kept when the list of bets changes (a level-up, another theme): the same place,
// or the largest bet when the list has become shorter.
size_t clampBetIndex(size_t index, const std::vector<int32_t>& bets);

} // namespace SlotsPayout
