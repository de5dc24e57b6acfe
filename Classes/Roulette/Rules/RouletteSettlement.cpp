/*
 * Checks stakes and computes what a spin pays back, keeping no state of its own. Bets refer to
 * spots by index in BettablePoints, whose numbers and kind decide the payout. Sums and products
 * stop at the largest 64-bit value instead of overflowing.
 */
#include "Classes/Roulette/Rules/RouletteSettlement.h"

#include "Classes/Roulette/Rules/RouletteConfig.h"

#include <algorithm>
#include <limits>

namespace RouletteSettlement {
namespace {
constexpr int64_t most = std::numeric_limits<int64_t>::max();

int64_t saturatingAdd(int64_t a, int64_t b) {
    // Needs b to be zero or more, otherwise most - b itself overflows.
    return a > most - b ? most : a + b;
}

int64_t saturatingMultiply(int64_t value, int64_t factor) {
    return value > most / factor ? most : value * factor;
}
} // namespace

bool acceptsChip(int64_t totalBet, int64_t chip) {
    // Subtracting the chip from the limit avoids overflow in totalBet + chip.
    return chip > 0 && totalBet >= 0 && totalBet <= maxTotalBet - chip;
}

Refusal checkSpin(int64_t totalBet, uint64_t coins) {
    if (totalBet <= 0) {
        return Refusal::NoBet;
    }
    if (coins < static_cast<uint64_t>(totalBet)) {
        return Refusal::NotEnoughCoins;
    }
    return Refusal::None;
}

int64_t totalBet(const Bets& bets) {
    int64_t total = 0;
    for (const auto& [spot, value] : bets) {
        total = saturatingAdd(total, std::max<int64_t>(value, 0));
    }
    return total;
}

int winNumberForSector(int sector) {
    const int pocket = sector % RouletteConfig::pocketCount;
    // The remainder keeps the sign, so -1 becomes pocket 36.
    return RouletteConfig::SectorNumbers[pocket < 0 ? pocket + RouletteConfig::pocketCount : pocket];
}

int64_t payout(const Bets& bets, int winNumber) {
    int64_t paid = 0;
    for (const auto& [index, value] : bets) {
        if (index < 0 || static_cast<size_t>(index) >= RouletteConfig::BettablePoints.size() || value <= 0) {
            continue;
        }
        const RouletteConfig::BetTableInfo& spot = RouletteConfig::BettablePoints[index];
        for (int32_t number : spot.numbers) {
            if (number == winNumber) {
                // A straight stack of 100 returns 100 * 36 = 3600.
                paid = saturatingAdd(paid,
                                     saturatingMultiply(value, RouletteConfig::BetRates.at(spot.type) + 1));
            }
        }
    }
    return paid;
}

} // namespace RouletteSettlement
