#pragma once
// One game under the soak: casino-drive on a data folder, and the random player's moves on it.
// A move is a command chosen from what the screen shows: a tap on a visible enabled widget or
// anywhere, a drag, a pause, a trip to the background, an answer of the host stand-in, or text
// typed into a field.

#include "tests/drive/DriveProcess.h"
#include "tests/soak/VisibleTree.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace soak {

struct GameOptions {
    std::string drive;      // the casino-drive program
    std::string dataDir;    // the player's data folder, kept from one launch to the next
    std::string logFile;    // where the game's log goes
    std::string transcript; // every command sent, launch by launch, for replaying a finding
    uint64_t seed = 1;      // the player's choices; each launch seeds the game's draws from it too
    std::string frame = "1366x768";
};

// What a screen is called in the report: its scene, and the topmost dialog over it if any.
std::string screenOf(const std::vector<VisibleNode>& nodes);
// Where the topmost dialog begins among the nodes (0 without one): what lies under it takes no
// touches.
size_t topmostDialog(const std::vector<VisibleNode>& nodes);
// The visible enabled widgets over the topmost dialog that close it or lead back, topmost last.
std::vector<VisibleNode> waysOut(const std::vector<VisibleNode>& nodes);

class SoakGame {
public:
    SoakGame(GameOptions options, std::mt19937_64& random);

    // Launches the game on the data folder; false when it did not start.
    bool launch();
    bool running() const { return process && process->running(); }
    // Sends a command and reads the answer, noting it among the recent commands; empty when the
    // game has gone.
    std::string ask(const std::string& command);
    // The two halves of ask, for a kill in the middle of a command.
    bool send(const std::string& command);
    // SIGKILL; the status as finish() gives it.
    int kill9();
    // Quits as a closed window does; the exit status (a sanitizer's leak report makes it non-zero).
    int finish();

    // The visible nodes now; empty when the game has gone.
    std::vector<VisibleNode> look();
    // A random move for that screen: one command, or two (a trip away and back, a tap on a
    // field and the text typed into it).
    std::vector<std::string> chooseMove(const std::vector<VisibleNode>& nodes);

    // The last commands sent, oldest first, to replay a finding.
    std::vector<std::string> recentCommands() const { return {recent.begin(), recent.end()}; }
    // The lines the game has logged since this launch, the last `count` of them.
    std::vector<std::string> logTail(size_t count) const;

private:
    GameOptions options;
    std::mt19937_64& random;
    std::unique_ptr<drive::DriveProcess> process;
    std::deque<std::string> recent;
    std::ofstream transcript;
    // Taps so far by screen and widget name.
    std::map<std::string, uint64_t> taps;
    uint64_t launches = 0;
    long logStart = 0;
};

} // namespace soak
