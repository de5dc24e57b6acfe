#pragma once
// The two soaks of the whole game.
//
// The random player plays every screen for a span of game time and checks as it goes: the game
// does not crash or report a sanitizer finding, every screen keeps a way out, and the coins and
// gems change only through the profile's named credit and debit operations.
//
// The kill soak plays at random and ends the game with SIGKILL at random moments, across saves;
// after each kill the save file must be the previous or a newer complete save, and the next
// launch must load exactly what it holds.

#include "tests/soak/BalanceLedger.h"
#include "tests/soak/SoakGame.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace soak {

struct Finding {
    std::string kind;   // "crash", "stuck", "balance", "save", ...
    std::string screen; // where it showed
    double gameSeconds = 0;
    std::string detail;
    std::vector<std::string> commands; // the last commands before it, to replay
    std::vector<std::string> log;      // the last lines of the game's log
};

struct PlayOptions {
    GameOptions game;
    double gameSeconds = 600;
    // A screen that shows no way back or out, and that the player's moves have not left in so
    // many of them, is stuck. (Moves rather than time: a player who only waits leaves nothing.)
    uint64_t stuckMoves = 150;
    // Every so many moves the player tries the way out it sees and expects the screen to change.
    uint64_t probeEvery = 97;
    // Every so many moves the player quits and launches the game again.
    uint64_t relaunchEvery = 2500;
};

struct PlayReport {
    double gameSeconds = 0;
    uint64_t moves = 0;
    uint64_t launches = 0;
    uint64_t panelChecks = 0;                // balance panels compared with the profile
    std::map<std::string, uint64_t> screens; // moves made on each screen
    std::map<std::string, BalanceLedger::Totals> balanceChanges;
    std::vector<Finding> findings;
};

PlayReport playRandomly(const PlayOptions& options);

struct KillOptions {
    GameOptions game;
    uint64_t kills = 200;
    // The key the game enciphers its save file with.
    std::string cipherKey;
};

struct KillReport {
    uint64_t kills = 0;
    uint64_t newerSaves = 0;   // kills after which the file held a newer save than before the command
    uint64_t duringWrites = 0; // kills that left a new save half written beside the file
    uint64_t keysCompared = 0;
    std::vector<Finding> findings;
};

KillReport killRandomly(const KillOptions& options);

} // namespace soak
