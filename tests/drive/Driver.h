#pragma once
// The test driver: runs the real game without a display and takes one command a line.
// Each command is answered with one line, "ok [text]" or "error text"; the game's log goes to
// standard error. Game time moves only by command, in steps of 1/60 s, and each step waits for the
// requests in flight; in real-time mode it follows the wall clock instead.

#include "platform/desktop/DesktopHost.h"
#include "platform/engine/Application.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drive {

struct Reply {
    bool ok = true;
    std::string text;

    static Reply success(std::string text = {}) { return {true, std::move(text)}; }
    static Reply failure(std::string text) { return {false, std::move(text)}; }
    std::string line() const;
};

class Driver {
public:
    static constexpr double kStep = 1.0 / 60.0;

    Driver(std::shared_ptr<desktop::DesktopHost> host, bool realtime);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Runs one command line.
    Reply execute(const std::string& line);

    // Game time since the start, in seconds.
    double gameSeconds() const { return static_cast<double>(steps) * kStep; }

    // How one frame of game time runs; by default the stage steps and nothing is drawn.
    void setFrameStep(std::function<void(float)> frameStep) { this->frameStep = std::move(frameStep); }

private:
    using Words = std::vector<std::string>;
    using Handler = Reply (Driver::*)(const Words&);

    // One frame of game time; in real-time mode it also waits for the wall clock.
    void step();
    // Runs the game for that long; stops early when `done` answers true.
    bool runFor(double seconds, const std::function<bool()>& done = {});
    void waitForRequests();
    void syncClock();
    bool hasVisibleClass(const std::string& className) const;

    Reply wait(const Words& words);
    Reply until(const Words& words);
    Reply open(const Words& words);
    Reply tap(const Words& words);
    Reply drag(const Words& words);
    Reply type(const Words& words);
    Reply get(const Words& words);
    Reply set(const Words& words);
    Reply draws(const Words& words);
    Reply cards(const Words& words);
    Reply tree(const Words& words);
    Reply shot(const Words& words);
    Reply missing(const Words& words);
    Reply resize(const Words& words);
    Reply outside(const Words& words);
    Reply background(const Words& words);
    Reply foreground(const Words& words);
    Reply hostAnswer(const Words& words);
    Reply ledger(const Words& words);

    std::shared_ptr<desktop::DesktopHost> host;
    bool realtime;
    uint64_t steps = 0;
    // The host clock at the start; the game clock is this plus game time plus absences.
    int64_t startClock = 0;
    int64_t absence = 0;
    std::chrono::steady_clock::time_point wallStart;
    std::map<std::string, Handler> handlers;
    std::function<void(float)> frameStep;
    // The balance changes not yet asked for by `ledger`.
    std::vector<std::string> balanceChanges;
};

// Splits a command line into words; "quoted text" stays one word.
std::vector<std::string> splitWords(const std::string& line);

} // namespace drive
