#pragma once
// The bonus round: three or more "Bonus" anywhere on the screen win free spins or the chests.

#include <cstdint>

struct SlotsBonusAward {
    enum class Kind { FreeSpins, Chests };
    Kind kind = Kind::FreeSpins;
    int freeSpins = 0; // spins added, with Kind::FreeSpins
};

namespace SlotsBonus {

inline constexpr int minimumCount = 3;
// Free spins granted after a rewarded video, and after a losing spin's bonus.
inline constexpr int rewardedFreeSpins = 3;

bool isWon(int bonusCount);

// After a winning spin: free spins with probability 1/3 (3, 6 or 9), chests with 2/3.
// After a losing spin: 3 free spins or chests, even chances.
SlotsBonusAward drawAward(int64_t spinWin);

// 3 with probability 2/5, 6 with 2/5, 9 with 1/5.
int drawFreeSpinCount();

} // namespace SlotsBonus
