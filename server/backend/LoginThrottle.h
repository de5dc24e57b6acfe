#pragma once
// The delays after failed password logins, kept apart for each key (a name, an address). A few
// failures of a key are free; each one after makes the key wait before its next check, twice as
// long as the time before, up to a limit. A key's failures are forgotten after an hour without
// one, or at once when its owner logs in (for names).

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace backend {

class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    LoginThrottle(int freeFailures, std::chrono::milliseconds firstDelay);

    // How long the key must still wait before it may be checked; zero when it may be now.
    std::chrono::milliseconds wait(const std::string& key, Clock::time_point now = Clock::now());
    void failed(const std::string& key, Clock::time_point now = Clock::now());
    void forget(const std::string& key);

private:
    struct Failures {
        int count = 0;
        Clock::time_point last;
        Clock::time_point waitUntil;
    };
    // Drops the keys that have nothing left to wait for, when there are many.
    void prune(Clock::time_point now);

    int freeFailures_;
    std::chrono::milliseconds firstDelay_;
    std::chrono::milliseconds longestDelay_;
    std::mutex mutex_;
    std::map<std::string, Failures> keys_;
};

} // namespace backend
