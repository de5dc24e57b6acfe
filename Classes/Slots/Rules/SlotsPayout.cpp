/*
 * Turns an evaluated spin into coins with plain functions that keep no state, so the caller passes
 * the stake, the win and the bet list in each time.
 */
#include "Classes/Slots/Rules/SlotsPayout.h"

#include <algorithm>

namespace SlotsPayout {

int64_t totalBet(int32_t betPerLine, int activeLines) {
    return int64_t{betPerLine} * std::clamp(activeLines, 0, SlotsConfig::lines);
}

bool canSpin(uint64_t coins, int64_t totalBet, bool freeSpin) {
    if (freeSpin) {
        return true;
    }
    // The sign is tested first, because a negative stake cast to unsigned would become a huge
    // number.
    return totalBet >= 0 && coins >= static_cast<uint64_t>(totalBet);
}

int64_t coinsWon(const SlotsWinEvaluation& evaluation, uint32_t jackpot, int32_t betPerLine) {
    const int64_t units = evaluation.lineUnits + (evaluation.jackpot ? int64_t{jackpot} : 0);
    return units * betPerLine;
}

bool isBigWin(int64_t spinWin, int64_t totalBet) {
    return spinWin >= bigWinStakes * totalBet;
}

float coinRainIntensity(int64_t spinWin, int64_t totalBet) {
    if (totalBet <= 0) {
        return 0.0f;
    }
    return static_cast<float>(spinWin) / static_cast<float>(totalBet);
}

int64_t levelUpBonus(int level, int32_t bonusPerLevel) {
    return (int64_t{level} + 1) * bonusPerLevel;
}

size_t clampBetIndex(size_t index, const std::vector<int32_t>& bets) {
    // Without this return, size() - 1 would wrap to the largest size_t and the index would pass
    // unchanged.
    if (bets.empty()) {
        return 0;
    }
    return std::min(index, bets.size() - 1);
}

} // namespace SlotsPayout
