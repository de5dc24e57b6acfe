/*
 * Counts failed checks per key and turns them into waits, all in one map under one mutex. A caller
 * pairs each reserve that answers zero with one release; a refused reserve takes nothing and must
 * not be released. release sets the wait that later reserves read, and forget clears it after a
 * login. reserve prunes before it touches its own key, so the entry it works on cannot be erased
 * under it.
 */
#include "server/common/LoginThrottle.h"

#include <algorithm>

namespace server {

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

std::chrono::milliseconds LoginThrottle::reserve(const std::string& key, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    prune(now);
    Failures& failures = keys_[key];
    // A check in progress keeps the entry, as a reset would lose its place in checking.
    if (failures.checking == 0 && failures.count > 0 && now - failures.last > forgetAfter) {
        failures = {};
    }
    if (failures.waitUntil > now) {
        // Rounded up: a rest of 0.4 ms would otherwise become zero, which tells the caller that
        // its check is reserved.
        return std::chrono::ceil<std::chrono::milliseconds>(failures.waitUntil - now);
    }
    // Past the free failures, the check in progress decides whether the next one must wait.
    if (failures.checking > 0 && failures.count + failures.checking >= freeFailures_) {
        return firstDelay_;
    }
    ++failures.checking;
    return std::chrono::milliseconds(0);
}

void LoginThrottle::release(const std::string& key, bool failed, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    const auto found = keys_.find(key);
    if (found == keys_.end()) {
        return;
    }
    Failures& failures = found->second;
    failures.checking = std::max(0, failures.checking - 1);
    if (failed) {
        ++failures.count;
        failures.last = now;
        const int beyond = failures.count - freeFailures_;
        // With 5 free failures and a first delay of 1000 ms, the sixth failure waits 1000 ms, the
        // seventh 2000 ms, and the sixteenth and later ones 1024000 ms.
        if (beyond > 0) {
            failures.waitUntil =
                now + std::min(longestDelay_, std::chrono::milliseconds(firstDelay_.count()
                                                                        << std::min(beyond - 1, doublings)));
        }
    }
    if (failures.count == 0 && failures.checking == 0) {
        keys_.erase(found);
    }
}

void LoginThrottle::forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto found = keys_.find(key);
    if (found == keys_.end()) {
        return;
    }
    if (found->second.checking == 0) {
        keys_.erase(found);
    } else {
        // Checks still running need the entry: their release lowers checking and erases it if none
        // of them failed.
        found->second.count = 0;
        found->second.waitUntil = {};
    }
}

void LoginThrottle::prune(Clock::time_point now) {
    if (keys_.size() < keysBeforePruning) {
        return;
    }
    std::erase_if(keys_, [now](const auto& entry) {
        return entry.second.checking == 0 && entry.second.waitUntil <= now &&
               now - entry.second.last > forgetAfter;
    });
    // Still full: a crowd of fresh keys; the oldest go, as their delays have run the longest.
    while (keys_.size() >= keysBeforePruning) {
        keys_.erase(std::min_element(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) {
            return a.second.last < b.second.last;
        }));
    }
}

} // namespace server
