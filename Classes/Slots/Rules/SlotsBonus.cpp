/*
 * Decides whether the bonus symbols on a screen win a bonus, and draws the award with odds that
 * depend on whether the spin itself paid.
 */
#include "Classes/Slots/Rules/SlotsBonus.h"

#include "hostbridge/Random.h"

namespace SlotsBonus {

bool isWon(int bonusCount) {
    return bonusCount >= minimumCount;
}

int drawFreeSpinCount() {
    // Draws 0 to 4: 0 and 1 give 3 spins, 2 and 3 give 6, and 4 alone gives 9.
    const uint32_t n = casino::arc4random_uniform(5);
    if (n < 2) {
        return 3;
    }
    if (n < 4) {
        return 6;
    }
    return 9;
}

SlotsBonusAward drawAward(int64_t spinWin) {
    if (spinWin > 0) {
        // Draws 0, 1 and 2; 1 counts as 2, so the chests come twice as often.
        if (casino::arc4random_uniform(3) == 0) {
            return {SlotsBonusAward::Kind::FreeSpins, drawFreeSpinCount()};
        }
        return {SlotsBonusAward::Kind::Chests, 0};
    }
    if (casino::arc4random_uniform(2) == 0) {
        return {SlotsBonusAward::Kind::FreeSpins, rewardedFreeSpins};
    }
    return {SlotsBonusAward::Kind::Chests, 0};
}

} // namespace SlotsBonus
