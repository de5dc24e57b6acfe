#pragma once
// What one address may create in an hour: accounts, stored bytes. Each address has an allowance
// for the hour that began with its first use; what would go past it is refused, and the refusal
// tells when the hour is over. Safe from any thread; kept in memory, so a restart begins afresh.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

class HourlyQuota {
public:
    explicit HourlyQuota(int64_t perHour);

    // Takes the amount from the key's allowance at now (seconds). False, taking nothing, when the
    // allowance left is smaller; retryAfterSeconds then tells how long until the hour is over.
    bool take(std::string_view key, int64_t amount, int64_t now, int64_t& retryAfterSeconds);
    // Returns what was taken for something that was refused after all.
    void giveBack(std::string_view key, int64_t amount);

private:
    struct Window {
        int64_t start = 0;
        int64_t used = 0;
    };

    const int64_t perHour_;
    std::mutex mutex_;
    std::map<std::string, Window, std::less<>> windows_;
    int64_t lastSweep_ = 0;
};

} // namespace server
