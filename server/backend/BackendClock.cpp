/*
 * Gives out seconds that never fall: now() and raiseFloor() both lift one shared atomic maximum,
 * so threads need no lock.
 */
#include "server/backend/BackendClock.h"

#include <chrono>

namespace backend {

BackendClock::BackendClock(std::function<int64_t()> systemSeconds)
    : system_(std::move(systemSeconds)) {
    if (!system_) {
        system_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
}

int64_t BackendClock::now() {
    const int64_t candidate = system_() + offset_.load();
    int64_t seen = highest_.load();
    // A failed exchange reloads seen, so the loop ends once this candidate is stored or another
    // thread has stored one as high.
    while (candidate > seen && !highest_.compare_exchange_weak(seen, candidate)) {
    }
    return candidate > seen ? candidate : seen;
}

void BackendClock::setOffset(int64_t seconds) {
    offset_.store(seconds);
}

void BackendClock::raiseFloor(int64_t seconds) {
    int64_t seen = highest_.load();
    while (seconds > seen && !highest_.compare_exchange_weak(seen, seconds)) {
    }
}

} // namespace backend
