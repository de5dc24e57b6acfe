#pragma once
// The terms of a card game as the room service recorded them at its start, and what a seat whose
// player left during that game can have won or lost by the Big Two scoring at one of the stakes
// the game offers.

#include "server/rooms/GameBook.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

struct GameTerms {
    // The members at the start who also held a seat of the game: the players of the game.
    std::vector<std::string> players;
    bool betsCoins = false;
    // What one point of the score is worth in coins.
    uint32_t deposit = 0;
    // The lowest and highest coin change of a player who left during the game.
    int64_t largestLoss = 0;
    int64_t largestGain = 0;
};

// The terms of a recorded game; nullopt when its seats cannot be read, or when it bets coins at a
// stake that no room of the game has.
std::optional<GameTerms> termsOf(const rooms::SeenGame& game);

// The least time a game of that many players takes, from its start to its end.
std::chrono::seconds shortestGame(size_t players);
// Whether the record is of a game that was really played: it ended after cards were played, and
// it lasted as long as a game of its players takes.
bool wasPlayed(const rooms::SeenGame& game, const GameTerms& terms);

} // namespace backend
