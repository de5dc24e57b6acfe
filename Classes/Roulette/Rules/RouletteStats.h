#pragma once
// The per-city figures of the roulette table, as the profile keeps them under the city's number:
// spins settled, coins staked and coins paid back (returned stakes included).

#include <cstdint>
#include <string>

struct RouletteStats {
    uint32_t games = 0;
    int64_t bets = 0;
    int64_t won = 0;

    static std::string gamesKey(int chapter);
    static std::string betsKey(int chapter);
    static std::string wonKey(int chapter);

    // One settled spin: its stake, and what it paid back.
    void record(int64_t stake, int64_t payout);
    // Paid back per hundred staked, truncated; a city without stakes reads 0.
    static int64_t returnRate(int64_t won, int64_t bets);
    int64_t returnRate() const { return returnRate(won, bets); }
};
