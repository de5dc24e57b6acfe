/*
 * Keeps one record per key under a single mutex: failed counts up and sets the time the key must
 * wait until, wait reports what is left of it, and forget drops the record. Pruning happens only
 * inside failed, the one place that adds keys.
 */
#include "server/backend/LoginThrottle.h"

#include <algorithm>

namespace backend {

namespace {

constexpr auto forgetAfter = std::chrono::hours(1);
constexpr size_t keysBeforePruning = 100000;
// The longest delay is the first one doubled ten times.
constexpr int doublings = 10;

} // namespace

LoginThrottle::LoginThrottle(int freeFailures, std::chrono::milliseconds firstDelay)
    : freeFailures_(freeFailures)
    , firstDelay_(firstDelay)
    , longestDelay_(firstDelay.count() << doublings) {}

std::chrono::milliseconds LoginThrottle::wait(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto found = keys_.find(key);
    if (found == keys_.end() || found->second.waitUntil <= now) {
        return std::chrono::milliseconds(0);
    }
    // Rounds up, so that a remainder of 0.2 ms gives 1 ms and not the zero that means the key may
    // be checked now.
    return std::chrono::ceil<std::chrono::milliseconds>(found->second.waitUntil - now);
}

void LoginThrottle::failed(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    // Pruning comes before the lookup, so no erase can invalidate the reference taken next.
    prune(now);
    Failures& failures = keys_[key];
    if (failures.count > 0 && now - failures.last > forgetAfter) {
        failures = {};
    }
    ++failures.count;
    failures.last = now;
    // With 3 free failures and a first delay of 1000 ms, the fourth failure waits 1 s, the fifth 2
    // s, and the fourteenth and later ones 1024 s.
    const int beyond = failures.count - freeFailures_;
    if (beyond > 0) {
        const auto delay = std::min(
            longestDelay_, std::chrono::milliseconds(firstDelay_.count() << std::min(beyond - 1, doublings)));
        failures.waitUntil = now + delay;
    }
}

void LoginThrottle::forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    keys_.erase(key);
}

void LoginThrottle::prune(Clock::time_point now) {
    if (keys_.size() < keysBeforePruning) {
        return;
    }
    std::erase_if(keys_, [now](const auto& entry) {
        return entry.second.waitUntil <= now && now - entry.second.last > forgetAfter;
    });
    // Still full: a crowd of fresh keys; the oldest go, as their delays have run the longest.
    while (keys_.size() >= keysBeforePruning) {
        keys_.erase(std::min_element(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) {
            return a.second.last < b.second.last;
        }));
    }
}

} // namespace backend
