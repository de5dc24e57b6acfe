#pragma once
// Player statistics and their leaderboards. The periodic statistics keep one standing per period
// (version); finished standings stay readable for good. The highest value comes first and a tie
// goes to the player who reached that value first. The participants counter (the lazy player) is
// ranked below everyone and appears only in current answers asked around it.

#include "server/backend/BackendClock.h"
#include "server/backend/BackendSettings.h"
#include "server/backend/Database.h"
#include "server/backend/Operation.h"
#include "server/backend/StatisticPeriods.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace backend {

class Statistics {
public:
    Statistics(Database& db, BackendClock& clock, const BackendSettings& settings);

    void addOperations(OperationTable& table);

    enum class Combine { Add, Replace };
    // Changes the player's value in the current period, saturating at the int32 bounds.
    void update(std::string_view player, const StatisticDefinition& statistic, int64_t value,
                Combine combine);
    // The player's value in the current period, or nullopt when he has none.
    std::optional<int64_t> currentValue(std::string_view player, const StatisticDefinition& statistic);
    // The current period, by the clock that never runs back.
    Period currentPeriod(const StatisticDefinition& statistic);
    // The highest value of the current period among the accounts not excluded (the participants
    // counter never counts); 0 when none has one.
    int64_t highestValue(const StatisticDefinition& statistic, std::span<const std::string_view> excluded);

    static void createTables(Database& db);
    // The highest time the statistics have seen, for the clock's floor after a restart.
    static int64_t savedClock(Database& db);

private:
    struct Entry {
        std::string player;
        int64_t position;
        int64_t value;
    };
    struct Shown {
        bool displayName;
        bool linkedAccounts;
    };

    void updateStatistics(Call& call);
    // Refuses tournament points beyond what one round pays, or beyond what the rounds since the
    // player's first report of the period pay (that first report is recorded here).
    void checkTournamentPoints(std::string_view player, const StatisticDefinition& statistic, int64_t points);
    void getStatistics(Call& call);
    void getLeaderboard(Call& call);
    void getLeaderboardAround(Call& call);

    const StatisticDefinition& statisticOf(const rapidjson::Value& request);
    Shown shownOf(const rapidjson::Value& request);
    int64_t rankedCount(std::string_view name, int64_t version);
    std::optional<Entry> entryOf(std::string_view player, std::string_view name, int64_t version);
    std::vector<Entry> page(std::string_view name, int64_t version, int64_t start, int64_t count);
    void writeEntries(JsonWriter& out, const std::vector<Entry>& entries, Shown shown);
    void writePeriod(JsonWriter& out, const Period& period);

    Database& db_;
    BackendClock& clock_;
    const BackendSettings& settings_;
};

} // namespace backend
