/*
 * Stores one value per account, statistic and period and answers score updates, value lookups and
 * leaderboard requests from those rows. An update request is validated, checked against the time
 * played if the statistic is periodic, and then written with a sequence number that settles ties.
 * Leaderboards read the same rows back in the order of value and sequence. The period is worked
 * out from the clock, so a new one simply starts without rows and nothing is reset. Ranks and
 * counts leave out the account named by settings_.lazyPlayerId, and they must all do so for
 * positions to agree. The tables and their meta rows must exist before any other call.
 */
#include "server/backend/Statistics.h"

#include "server/backend/BackendError.h"
#include "server/backend/Numbers.h"

#include <algorithm>
#include <limits>

namespace backend {

namespace {

constexpr size_t nameLimit = 64;
constexpr size_t playerIdLimit = 32;
constexpr int64_t resultsLimit = 100;
constexpr rapidjson::SizeType updatesLimit = 25;
// The game asks for a few; each costs queries under the lock.
constexpr rapidjson::SizeType namesLimit = 25;

} // namespace

void Statistics::createTables(Database& db) {
    // The primary key is also the conflict target of the upsert in update, so the two must change
    // together. It holds an account to one row per statistic and period.
    db.execute("CREATE TABLE IF NOT EXISTS statistics("
               "account TEXT NOT NULL, name TEXT NOT NULL, version INTEGER NOT NULL, value INTEGER NOT NULL,"
               "seq INTEGER NOT NULL, PRIMARY KEY(name, version, account))");
    // The columns follow the filter and then the sort order used by page, so a board can be read
    // from the index without a separate sort.
    db.execute("CREATE INDEX IF NOT EXISTS statistics_rank ON statistics(name, version, value DESC, seq)");
    // When each player's first report of a period came, which bounds what the period's total may be.
    db.execute("CREATE TABLE IF NOT EXISTS tournament_entries(account TEXT NOT NULL, name TEXT NOT NULL, "
               "version INTEGER NOT NULL, joined INTEGER NOT NULL, PRIMARY KEY(name, version, account))");
    db.execute("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
    // Existing counters are kept when the server starts again. If the sequence went back to 0,
    // newly reached values would rank ahead of older equal ones.
    db.execute("INSERT OR IGNORE INTO meta(key, value) VALUES('sequence', 0), ('clock', 0)");
}

int64_t Statistics::savedClock(Database& db) {
    return db.queryInteger("SELECT value FROM meta WHERE key = 'clock'").value_or(0);
}

Statistics::Statistics(Database& db, BackendClock& clock, const BackendSettings& settings)
    : db_(db)
    , clock_(clock)
    , settings_(settings) {}

void Statistics::addOperations(OperationTable& table) {
    // The handlers capture this object, so it must outlive the table and stay at the same address.
    table["UpdatePlayerStatistics"] = {true, [this](Call& call) { updateStatistics(call); }};
    table["GetPlayerStatistics"] = {true, [this](Call& call) { getStatistics(call); }};
    table["GetLeaderboard"] = {true, [this](Call& call) { getLeaderboard(call); }};
    table["GetLeaderboardAroundPlayer"] = {true, [this](Call& call) { getLeaderboardAround(call); }};
}

Period Statistics::currentPeriod(const StatisticDefinition& statistic) {
    return periodAt(statistic, clock_.now());
}

void Statistics::update(std::string_view player, const StatisticDefinition& statistic, int64_t value,
                        Combine combine) {
    const int64_t now = clock_.now();
    const Period period = periodAt(statistic, now);
    const auto old = currentValue(player, statistic);
    // The sum is brought into the int32 range before it is stored: 2147483000 plus 1000 becomes
    // 2147483647. Further points at that bound change nothing and so keep the player's place.
    const int64_t updated =
        clampToInt32(combine == Combine::Add ? saturatingAdd(old.value_or(0), value) : value);
    // The counter records when a value was reached; an unchanged value keeps its place among ties.
    if (old && *old == updated) {
        return;
    }
    // The counter is raised before it is read, so each change gets a number above all earlier ones
    // and ranks behind players already at that value. This relies on no other writer coming
    // between the two statements. A player without a row gets here even with a value of 0, and so
    // enters the board.
    db_.execute("UPDATE meta SET value = value + 1 WHERE key = 'sequence'");
    const int64_t sequence = db_.queryInteger("SELECT value FROM meta WHERE key = 'sequence'").value_or(0);
    db_.prepare(
           "INSERT INTO statistics(account, name, version, value, seq) VALUES(?1, ?2, ?3, ?4, ?5) "
           "ON CONFLICT(name, version, account) DO UPDATE SET value = excluded.value, seq = excluded.seq")
        .bind(1, player)
        .bind(2, statistic.name)
        .bind(3, period.version)
        .bind(4, updated)
        .bind(5, sequence)
        .run();
    // The larger time wins, so the saved clock never moves back even if an update arrives with an
    // earlier time.
    db_.prepare("UPDATE meta SET value = max(value, ?1) WHERE key = 'clock'").bind(1, now).run();
}

std::optional<int64_t> Statistics::currentValue(std::string_view player,
                                                const StatisticDefinition& statistic) {
    // The value alone: the entry's place on the board would count every player above it.
    Statement query =
        db_.prepare("SELECT value FROM statistics WHERE name = ?1 AND version = ?2 AND account = ?3");
    query.bind(1, statistic.name).bind(2, currentPeriod(statistic).version).bind(3, player);
    if (!query.step()) {
        return std::nullopt;
    }
    return query.integer(0);
}

const StatisticDefinition& Statistics::statisticOf(const rapidjson::Value& request) {
    const StatisticDefinition* statistic = findStatistic(requireString(request, "StatisticName", nameLimit));
    if (!statistic) {
        throw badRequest(ErrorCode::InvalidParams, "unknown statistic");
    }
    // The reference leads into the static table of definitions, which is why updateStatistics may
    // keep its address after the request item has been read.
    return *statistic;
}

Statistics::Shown Statistics::shownOf(const rapidjson::Value& request) {
    const rapidjson::Value* constraints = findMember(request, "ProfileConstraints");
    if (!constraints) {
        return {false, false};
    }
    return {optionalBool(*constraints, "ShowDisplayName", false),
            optionalBool(*constraints, "ShowLinkedAccounts", false)};
}

int64_t Statistics::rankedCount(std::string_view name, int64_t version) {
    Statement query =
        db_.prepare("SELECT COUNT(*) FROM statistics WHERE name = ?1 AND version = ?2 AND account != ?3");
    query.bind(1, name).bind(2, version).bind(3, settings_.lazyPlayerId);
    // COUNT gives a row even when nothing matches, so the result of the step needs no test. The
    // count is also the zero-based position just below the last ranked player.
    query.step();
    return query.integer(0);
}

std::optional<Statistics::Entry> Statistics::entryOf(std::string_view player, std::string_view name,
                                                     int64_t version) {
    Statement query =
        db_.prepare("SELECT value, seq FROM statistics WHERE name = ?1 AND version = ?2 AND account = ?3");
    query.bind(1, name).bind(2, version).bind(3, player);
    if (!query.step()) {
        return std::nullopt;
    }
    const int64_t value = query.integer(0);
    // The position is the number of ranked rows above this one, by the same order as page uses.
    // With 500 at sequence 3, 500 at sequence 7 and 200 at sequence 5, the second 500 has one row
    // above it and gets position 1. For the lazy player the value is usable but the position is
    // not a place on the board, since page leaves him out.
    Statement above =
        db_.prepare("SELECT COUNT(*) FROM statistics WHERE name = ?1 AND version = ?2 AND account != ?3 "
                    "AND (value > ?4 OR (value = ?4 AND seq < ?5))");
    above.bind(1, name)
        .bind(2, version)
        .bind(3, settings_.lazyPlayerId)
        .bind(4, value)
        .bind(5, query.integer(1));
    above.step();
    return Entry{std::string(player), above.integer(0), value};
}

int64_t Statistics::highestValue(const StatisticDefinition& statistic,
                                 std::span<const std::string_view> excluded) {
    // The board from the top down: the first entry not excluded holds the highest value.
    const int64_t version = currentPeriod(statistic).version;
    // One row more than the number of excluded players is enough: an account appears once per
    // period, so a full page must hold somebody who is not excluded. With two excluded players
    // three rows are read. A shorter page without such a player means the board has ended, and the
    // answer is 0.
    const auto count = static_cast<int64_t>(excluded.size()) + 1;
    for (int64_t start = 0;; start += count) {
        const std::vector<Entry> entries = page(statistic.name, version, start, count);
        for (const Entry& entry : entries) {
            if (std::find(excluded.begin(), excluded.end(), entry.player) == excluded.end()) {
                return entry.value;
            }
        }
        if (static_cast<int64_t>(entries.size()) < count) {
            return 0;
        }
    }
}

std::vector<Statistics::Entry> Statistics::page(std::string_view name, int64_t version, int64_t start,
                                                int64_t count) {
    // Sequence numbers differ between changes, so equal values still have a fixed order and
    // neighbouring pages neither overlap nor skip a row.
    Statement query = db_.prepare("SELECT account, value FROM statistics WHERE name = ?1 AND version = ?2 "
                                  "AND account != ?3 ORDER BY value DESC, seq ASC LIMIT ?4 OFFSET ?5");
    query.bind(1, name).bind(2, version).bind(3, settings_.lazyPlayerId).bind(4, count).bind(5, start);
    std::vector<Entry> entries;
    // Positions count on from the offset, so start must be the zero-based rank of the first row
    // wanted.
    for (int64_t position = start; query.step(); ++position) {
        entries.push_back({query.text(0), position, query.integer(1)});
    }
    return entries;
}

void Statistics::writeEntries(JsonWriter& out, const std::vector<Entry>& entries, Shown shown) {
    out.Key("Leaderboard");
    out.StartArray();
    for (const Entry& entry : entries) {
        Statement account =
            db_.prepare("SELECT display_name, social_id, social_name FROM accounts WHERE id = ?1");
        account.bind(1, entry.player);
        // An entry whose account row is gone is still written with its id, position and value, so
        // the list keeps its length; only the name and the linked account are left out.
        const bool known = account.step();
        out.StartObject();
        out.Key("PlayFabId");
        writeString(out, entry.player);
        if (shown.displayName && known) {
            out.Key("DisplayName");
            writeString(out, account.text(0));
        }
        out.Key("Position");
        out.Int64(entry.position);
        out.Key("StatValue");
        out.Int64(entry.value);
        out.Key("Profile");
        out.StartObject();
        out.Key("PlayerId");
        writeString(out, entry.player);
        if (shown.displayName && known) {
            out.Key("DisplayName");
            writeString(out, account.text(0));
        }
        // When linked accounts are asked for, the array is written even if it stays empty. A null
        // social_id marks an account without a link, and it may be read only when the query found
        // a row.
        if (shown.linkedAccounts) {
            out.Key("LinkedAccounts");
            out.StartArray();
            if (known && !account.isNull(1)) {
                out.StartObject();
                out.Key("Platform");
                out.String("Facebook");
                out.Key("PlatformUserId");
                writeString(out, account.text(1));
                out.Key("Username");
                writeString(out, account.text(2));
                out.EndObject();
            }
            out.EndArray();
        }
        out.EndObject();
        out.EndObject();
    }
    out.EndArray();
}

void Statistics::writePeriod(JsonWriter& out, const Period& period) {
    out.Key("Version");
    out.Int64(period.version);
    if (period.nextReset != 0) {
        out.Key("NextReset");
        out.Int64(period.nextReset);
    }
}

void Statistics::updateStatistics(Call& call) {
    const rapidjson::Value* updates = findMember(call.request, "Statistics");
    if (!updates || !updates->IsArray() || updates->Size() > updatesLimit) {
        throw badRequest(ErrorCode::InvalidParams, "Statistics must be an array of at most 25 updates");
    }
    // Check every update before applying any, so that a refused request changes nothing.
    std::vector<std::pair<const StatisticDefinition*, int64_t>> checked;
    for (const auto& update : updates->GetArray()) {
        const StatisticDefinition& statistic = statisticOf(update);
        checked.emplace_back(&statistic, requireInteger(update, "Value", std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }
    // Updates are applied in the order of the request. If it names one statistic twice, the second
    // check already sees the points stored by the first.
    for (const auto& [statistic, value] : checked) {
        // The periodic statistics sum a period's scores; the others keep the last value. A refusal
        // of a later update rolls back the earlier ones with the request.
        if (statistic->duration != 0) {
            // The check must run before update, because it adds the new points to the stored value
            // itself; afterwards they would be counted twice.
            checkTournamentPoints(call.player, *statistic, value);
        }
        update(call.player, *statistic, value, statistic->duration != 0 ? Combine::Add : Combine::Replace);
    }
}

void Statistics::checkTournamentPoints(std::string_view player, const StatisticDefinition& statistic,
                                       int64_t points) {
    // The lower bound of 1 keeps the division further down from dividing by 0 when the setting is
    // 0 or less.
    const int64_t limit = std::max<int64_t>(settings_.tournamentReportLimit, 1);
    if (points > limit) {
        throw badRequest(ErrorCode::PointsBeyondPlay, "more points than one round of the game can pay");
    }
    const int64_t now = clock_.now();
    const int64_t version = periodAt(statistic, now).version;
    // An existing row is left alone, so the time of the first report stands. Replacing it would
    // restart the count of rounds with every report.
    db_.prepare(
           "INSERT OR IGNORE INTO tournament_entries(account, name, version, joined) VALUES(?1, ?2, ?3, ?4)")
        .bind(1, player)
        .bind(2, statistic.name)
        .bind(3, version)
        .bind(4, now)
        .run();
    Statement entry = db_.prepare(
        "SELECT joined FROM tournament_entries WHERE account = ?1 AND name = ?2 AND version = ?3");
    entry.bind(1, player).bind(2, statistic.name).bind(3, version);
    entry.step();
    // A clock reading before the first report counts as no time played, which still leaves one
    // round.
    const int64_t played = std::max<int64_t>(now - entry.integer(0), 0);
    const int64_t roundSeconds = std::max<int64_t>(settings_.tournamentRoundSeconds, 1);
    // Rounds the time allows: the first one, and one more for every round's length since then.
    const int64_t rounds = 1 + played / roundSeconds;
    // Negative points count as 0 here, though update later adds them as they are.
    const int64_t total =
        saturatingAdd(currentValue(player, statistic).value_or(0), std::max<int64_t>(points, 0));
    // The total stays within 2^32, so this does not overflow.
    const int64_t roundsNeeded = (total + limit - 1) / limit;
    // Say the limit is 1000, a round takes 60 seconds and the first report came 90 seconds ago: 1
    // + 90 / 60 gives 2 rounds. A total of 2500 needs (2500 + 999) / 1000 = 3, so it is refused,
    // while 2000 would pass.
    if (roundsNeeded > rounds) {
        // Points earned while the server was away come in as the time since the first report
        // allows them; a client that keeps them sends them again then.
        const int64_t wait = (roundsNeeded - 1) * roundSeconds - played;
        // In that example the third round opens at 2 * 60 = 120 seconds, so the wait is 30 seconds
        // and 30000 is passed on.
        throw BackendError(429, ErrorCode::PointsBeyondPlay,
                           "more points than the rounds played since the first report can pay",
                           std::max<int64_t>(wait, 1) * 1000);
    }
}

void Statistics::getStatistics(Call& call) {
    const rapidjson::Value* names = findMember(call.request, "StatisticNames");
    // This refusal comes before anything is written to call.out, so no half-built array is left
    // behind. A request without the member is accepted and gets an empty array.
    if (names && (!names->IsArray() || names->Size() > namesLimit)) {
        throw badRequest(ErrorCode::InvalidParams, "StatisticNames must be an array of at most 25 names");
    }
    JsonWriter& out = call.out;
    out.Key("Statistics");
    out.StartArray();
    if (names) {
        for (const auto& name : names->GetArray()) {
            // The type is tested before the text is read, as RapidJSON requires. Unknown names and
            // items that are not strings are skipped, so the answer can be shorter than the
            // request and must be matched by name.
            const StatisticDefinition* statistic =
                name.IsString() ? findStatistic({name.GetString(), name.GetStringLength()}) : nullptr;
            if (!statistic) {
                continue;
            }
            const Period period = currentPeriod(*statistic);
            out.StartObject();
            out.Key("StatisticName");
            writeString(out, statistic->name);
            out.Key("Value");
            // A player without a value is shown 0, but no row is made for him and he stays off the
            // board.
            out.Int64(currentValue(call.player, *statistic).value_or(0));
            out.Key("Version");
            out.Int64(period.version);
            out.EndObject();
        }
    }
    out.EndArray();
}

void Statistics::getLeaderboard(Call& call) {
    const StatisticDefinition& statistic = statisticOf(call.request);
    const int64_t start =
        optionalInteger(call.request, "StartPosition", 0, std::numeric_limits<int32_t>::max()).value_or(0);
    const int64_t count = optionalInteger(call.request, "MaxResultsCount", 0, resultsLimit).value_or(10);
    // The period is taken once and used for both the rows and the version written below, so the
    // two agree even if a period ends meanwhile.
    const Period period = currentPeriod(statistic);
    writeEntries(call.out, page(statistic.name, period.version, start, count), shownOf(call.request));
    writePeriod(call.out, period);
}

void Statistics::getLeaderboardAround(Call& call) {
    const StatisticDefinition& statistic = statisticOf(call.request);
    std::string target = optionalString(call.request, "PlayFabId", playerIdLimit).value_or("");
    // An absent and an empty PlayFabId both mean the caller himself; another id must belong to an
    // existing account.
    if (target.empty()) {
        target = call.player;
    } else {
        Statement known = db_.prepare("SELECT 1 FROM accounts WHERE id = ?1");
        known.bind(1, target);
        if (!known.step()) {
            throw badRequest(ErrorCode::AccountNotFound, "no such player");
        }
    }
    const int64_t count = optionalInteger(call.request, "MaxResultsCount", 0, resultsLimit).value_or(10);
    const Period current = currentPeriod(statistic);
    const int64_t version = optionalInteger(call.request, "Version", 1, std::numeric_limits<int64_t>::max())
                                .value_or(current.version);
    if (version > current.version) {
        throw badRequest(ErrorCode::InvalidParams, "that period has not begun");
    }
    const bool lazy = target == settings_.lazyPlayerId;

    if (version < current.version) {
        // A finished period: the player's final entry alone, or nothing when he never scored,
        // so that no placeholder can be paid a prize.
        std::vector<Entry> entries;
        // The position is his rank in that finished period. With a count of 0 the list is empty
        // too, but the version and its end are still written.
        if (auto entry = entryOf(target, statistic.name, version); entry && !lazy && count > 0) {
            entries.push_back(*entry);
        }
        writeEntries(call.out, entries, shownOf(call.request));
        writePeriod(call.out, periodOfVersion(statistic, version));
        return;
    }

    // The target's place: his ranked entry, or below all ranked players with what he has (0
    // unless he is the lazy player).
    const int64_t ranked = rankedCount(statistic.name, version);
    // The lazy player's own row is passed over on purpose, so that he takes the same path as a
    // player without a score and is placed below everyone.
    std::optional<Entry> own = lazy ? std::nullopt : entryOf(target, statistic.name, version);
    const bool appended = !own;
    if (!own) {
        const auto lazyValue = lazy ? entryOf(target, statistic.name, version) : std::nullopt;
        own = Entry{target, ranked, lazyValue ? lazyValue->value : 0};
    }
    // A target without a ranked row takes up one extra place at the end, so the window may reach
    // one past the ranked players.
    const int64_t total = ranked + (appended ? 1 : 0);
    // The window is centred on the target and then pushed back inside the board. With 50 places
    // and a count of 10, position 3 gives start 0 and position 48 gives 40 instead of 43. The
    // upper bound is held at 0 or more because std::clamp needs its bounds in order when the count
    // exceeds the board.
    const int64_t start =
        std::clamp<int64_t>(own->position - count / 2, 0, std::max<int64_t>(0, total - count));
    std::vector<Entry> entries = page(statistic.name, version, start, count);
    // The page cannot contain an appended target, so he is added by hand when the window reaches
    // him. With 50 ranked players and a count of 10, he stands at position 50 and the start is 41;
    // the page gives 41 to 49 and he fills the tenth place. With a count of 0 the test fails and
    // the list stays empty.
    if (appended && own->position < start + count) {
        entries.push_back(*own);
    }
    writeEntries(call.out, entries, shownOf(call.request));
    writePeriod(call.out, current);
}

} // namespace backend
