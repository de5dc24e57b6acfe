/*
 * Adds up spins, stakes and payouts, with each total stopping at its type's maximum instead of
 * wrapping, and derives the payout percentage and the profile key names.
 */
#include "Classes/Roulette/Rules/RouletteStats.h"

#include <algorithm>
#include <limits>

namespace {
constexpr int64_t most = std::numeric_limits<int64_t>::max();

int64_t saturatingAdd(int64_t a, int64_t b) {
    if (b > 0 && a > most - b) {
        return most;
    }
    return a + b;
}

std::string key(int chapter, const char* field) {
    return "RouletteChapter" + std::to_string(chapter) + "_" + field;
}
} // namespace

std::string RouletteStats::gamesKey(int chapter) {
    return key(chapter, "games");
}

std::string RouletteStats::betsKey(int chapter) {
    return key(chapter, "bets");
}

std::string RouletteStats::wonKey(int chapter) {
    return key(chapter, "won");
}

void RouletteStats::record(int64_t stake, int64_t payout) {
    if (games < std::numeric_limits<uint32_t>::max()) {
        ++games;
    }
    // A negative amount counts as 0, so a total never falls and saturatingAdd needs only its upper
    // check.
    bets = saturatingAdd(bets, std::max<int64_t>(stake, 0));
    won = saturatingAdd(won, std::max<int64_t>(payout, 0));
}

int64_t RouletteStats::returnRate(int64_t won, int64_t bets) {
    // In 128 bits, so that won * 100 cannot overflow however long a city has been played.
    __extension__ using Wide = __int128;
    // 190 won on 200 staked gives 95; with 0 staked the divisor becomes 1, which avoids a division
    // by zero.
    const Wide rate = Wide{won} * 100 / std::max<int64_t>(bets, 1);
    return rate > most ? most : static_cast<int64_t>(rate);
}
