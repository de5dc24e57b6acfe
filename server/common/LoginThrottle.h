#pragma once
// The delays after failed password logins, kept apart for each key (a name, an address). A few
// failures of a key are free; each one after makes the key wait before its next check, twice as
// long as the time before, up to a limit. Checks of a key run at once only within its free
// failures: past them one runs at a time, so that guesses sent side by side gain nothing. A
// key's failures are forgotten after an hour without one, or when its owner logs in (for names).

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    LoginThrottle(int freeFailures, std::chrono::milliseconds firstDelay);

    // Reserves a check of the key and answers zero, or answers how long the key must still wait.
    std::chrono::milliseconds reserve(const std::string& key, Clock::time_point now = Clock::now());
    // Ends a reserved check; a failure counts, anything else leaves the count as it was.
    void release(const std::string& key, bool failed, Clock::time_point now = Clock::now());
    // The owner got in: his name's failures are forgotten.
    void forget(const std::string& key);

    // One check of a key from its reservation to its end, whichever way the request leaves.
    class Check {
    public:
        Check(LoginThrottle& throttle, std::string key)
            : throttle_(throttle)
            , key_(std::move(key))
            , wait_(throttle.reserve(key_)) {}
        ~Check() {
            if (wait_.count() == 0) {
                throttle_.release(key_, failed_);
            }
        }
        Check(const Check&) = delete;
        Check& operator=(const Check&) = delete;

        // Zero when this check may run; else how long the key must still wait.
        std::chrono::milliseconds wait() const { return wait_; }
        void fail() { failed_ = true; }

    private:
        LoginThrottle& throttle_;
        std::string key_;
        std::chrono::milliseconds wait_;
        bool failed_ = false;
    };

private:
    struct Failures {
        int count = 0;
        int checking = 0;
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

} // namespace server
