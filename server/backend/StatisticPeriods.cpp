/*
 * Finds a statistic's definition by name and turns a time into a numbered period by integer
 * division, with no stored state.
 */
#include "server/backend/StatisticPeriods.h"

#include <array>

namespace backend {

namespace {

constexpr int64_t hour = 3600;
constexpr int64_t day = 86400;
constexpr int64_t week = 604800;
// 30 days of 86400 seconds, so these periods drift against calendar months.
constexpr int64_t month = 2592000;

constexpr std::array statistics{
    StatisticDefinition{"slots_hourly_coins", hour},
    StatisticDefinition{"slots_hourly_gems", hour},
    StatisticDefinition{"slots_daily_coins", day},
    StatisticDefinition{"slots_daily_gems", day},
    StatisticDefinition{"slots_weekly_coins", week},
    StatisticDefinition{"slots_weekly_gems", week},
    StatisticDefinition{"slots_monthly_coins", month},
    StatisticDefinition{"slots_monthly_gems", month},
    StatisticDefinition{"level", 0},
    StatisticDefinition{"funds", 0},
};

} // namespace

const StatisticDefinition* findStatistic(std::string_view name) {
    for (const auto& statistic : statistics) {
        if (statistic.name == name) {
            return &statistic;
        }
    }
    return nullptr;
}

Period periodAt(const StatisticDefinition& statistic, int64_t now) {
    // This case must come before the division below, which would otherwise divide by 0.
    if (statistic.duration == 0) {
        return {1, 0};
    }
    // A time before 0 counts as 0, which keeps the version at 1 or more. For a daily statistic,
    // 100000 gives 100000 / 86400 + 1 = 2, ending at 172800.
    const int64_t clamped = now < 0 ? 0 : now;
    return periodOfVersion(statistic, clamped / statistic.duration + 1);
}

Period periodOfVersion(const StatisticDefinition& statistic, int64_t version) {
    return {version, version * statistic.duration};
}

} // namespace backend
