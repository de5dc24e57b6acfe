#pragma once
// What a client may still spend, coming back with time up to a whole: its writes, the bytes it may
// make pile up for others, or the seconds of the server's time its requests may take. Below zero,
// a debt.

#include <algorithm>
#include <chrono>

namespace server {

struct Credit {
    using Clock = std::chrono::steady_clock;

    double left = 0;
    Clock::time_point refilled;

    void fill(double whole, Clock::time_point at) {
        left = whole;
        refilled = at;
    }
    // Adds what the time since the last refill has earned at that rate, up to the whole.
    void refill(double whole, double perSecond, Clock::time_point at) {
        left = std::min(whole, left + std::chrono::duration<double>(at - refilled).count() * perSecond);
        refilled = at;
    }
};

} // namespace server
