#pragma once
// The statistics that exist and their periods. A period's version and end follow from the clock
// alone, so periods end without timers, even while the server is down.

#include <cstdint>
#include <string_view>

namespace backend {

struct StatisticDefinition {
    std::string_view name;
    // Seconds per period; 0 for a statistic that never resets.
    int64_t duration;
};

struct Period {
    int64_t version;
    // Unix seconds of the end; 0 for a statistic that never resets.
    int64_t nextReset;
};

// The statistic of that exact name, or null.
const StatisticDefinition* findStatistic(std::string_view name);

// The period that contains the time: version floor(now / duration) + 1, never 0. A statistic
// that never resets has the single version 1.
Period periodAt(const StatisticDefinition& statistic, int64_t now);
// The period of a given version: its end is version x duration.
Period periodOfVersion(const StatisticDefinition& statistic, int64_t version);

} // namespace backend
