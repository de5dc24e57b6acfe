#pragma once
// The clock that the statistics' periods and GetTime follow: the system clock plus an offset
// that only a server started for tests may set. It never runs backwards, so that a period's
// version never falls, even when the offset or the system clock is turned back.

#include <atomic>
#include <cstdint>
#include <functional>

namespace backend {

class BackendClock {
public:
    // The source of system seconds; replaceable so that tests can hold the clock still.
    explicit BackendClock(std::function<int64_t()> systemSeconds = {});

    // Unix seconds, at least the highest value given before and at least the floor.
    int64_t now();
    void setOffset(int64_t seconds);
    int64_t offset() const { return offset_.load(); }
    // The highest time handed out in an earlier run, so that versions keep rising after a restart.
    void raiseFloor(int64_t seconds);
    // System seconds without the offset: the clock of ticket expiry.
    int64_t systemNow() const { return system_(); }

private:
    std::function<int64_t()> system_;
    std::atomic<int64_t> offset_{0};
    std::atomic<int64_t> highest_{0};
};

} // namespace backend
