#include "server/common/HourlyQuota.h"

#include <algorithm>

namespace server {

namespace {

constexpr int64_t hour = 3600;

} // namespace

HourlyQuota::HourlyQuota(int64_t perHour)
    : perHour_(perHour) {}

bool HourlyQuota::take(std::string_view key, int64_t amount, int64_t now, int64_t& retryAfterSeconds) {
    std::lock_guard lock(mutex_);
    // Windows whose hour is over are dropped now and then, so that a crowd of addresses that came
    // once does not stay in memory.
    if (now - lastSweep_ >= hour) {
        for (auto window = windows_.begin(); window != windows_.end();) {
            window = now - window->second.start >= hour ? windows_.erase(window) : std::next(window);
        }
        lastSweep_ = now;
    }
    auto found = windows_.find(key);
    if (found == windows_.end()) {
        found = windows_.emplace(std::string(key), Window{now, 0}).first;
    }
    Window& window = found->second;
    if (now - window.start >= hour || now < window.start) {
        window = {now, 0};
    }
    if (amount > perHour_ - window.used) {
        retryAfterSeconds = window.start + hour - now;
        return false;
    }
    window.used += amount;
    return true;
}

void HourlyQuota::giveBack(std::string_view key, int64_t amount) {
    std::lock_guard lock(mutex_);
    if (const auto found = windows_.find(key); found != windows_.end()) {
        found->second.used = std::max<int64_t>(0, found->second.used - amount);
    }
}

} // namespace server
