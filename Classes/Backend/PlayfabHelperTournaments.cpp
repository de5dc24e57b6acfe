// Tournaments on the backend: the prize rule, score reports, leaderboard reads, and the result of
// a finished period that the player paid for.

#include "Classes/Backend/PlayfabHelper.h"

#include "Classes/Backend/ReplyFields.h"
#include "Classes/Backend/RequestBody.h"
#include "Classes/Backend/TournamentConfig.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>

namespace {

// Profile collection that maps a tournament id to the version of the period the player joined;
// empty text means not joined or already settled. SendStats reads the same collection by its
// literal name, so the two must change together.
constexpr const char* kJoined = "tournaments";
// Profile collection of finished results, keyed by the tournament id followed directly by the
// version.
constexpr const char* kHistory = "tournament_history";
constexpr const char* kSocialPlatform = "Facebook";
// Typed int64_t because a plain int would be ambiguous between the bool and int64_t overloads of
// RequestBody::field.
constexpr int64_t kAroundCount = 3;

// A stored version, read like atoi: the leading digits, 0 when there are none.
uint32_t storedVersion(const std::string& text) {
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // The value is at most 4294967295 before this step, so the 64-bit product cannot wrap. The
        // check below then caps the result: "4294967296" gives 4294967295, while "12a" gives 12.
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > std::numeric_limits<uint32_t>::max()) {
            return std::numeric_limits<uint32_t>::max();
        }
    }
    return static_cast<uint32_t>(value);
}

// A signed member widened with its sign; 0 when missing or not a whole number.
int64_t signedNumber(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = reply_fields::member(object, name);
    return value && value->IsInt64() ? value->GetInt64() : 0;
}

// A JSON string value of the text, quotes included, so that no id can change the argument's shape.
std::string jsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()), true);
    return buffer.GetString();
}

// Asks for the linked accounts from which leaderboardEntries takes facebookId.
// FetchTournamentReward leaves this out, as it needs only the player's id and position.
void addProfileConstraints(RequestBody& body) {
    body.object("ProfileConstraints", [](RequestBody& constraints) {
        constraints.field("ShowDisplayName", true).field("ShowLinkedAccounts", true);
    });
}

std::vector<PlayfabHelper::PlayerTournamentInfo> leaderboardEntries(const rapidjson::Value& result) {
    using reply_fields::member;
    std::vector<PlayfabHelper::PlayerTournamentInfo> entries;
    const rapidjson::Value* board = member(result, "Leaderboard");
    if (!board || !board->IsArray()) {
        return entries;
    }
    for (const auto& row : board->GetArray()) {
        PlayfabHelper::PlayerTournamentInfo entry;
        entry.displayName = reply_fields::text(row, "DisplayName");
        entry.playFabId = reply_fields::text(row, "PlayFabId");
        const int64_t position = signedNumber(row, "Position");
        // Positions count from 0. One outside the int32_t range becomes -1 instead of being cut to
        // other digits, and onFinishedStanding skips negative positions.
        entry.position = position < 0 || position > std::numeric_limits<int32_t>::max()
                             ? -1
                             : static_cast<int32_t>(position);
        entry.statValue = signedNumber(row, "StatValue");
        if (const rapidjson::Value* profile = member(row, "Profile")) {
            if (const rapidjson::Value* linked = member(*profile, "LinkedAccounts");
                linked && linked->IsArray()) {
                for (const auto& account : linked->GetArray()) {
                    // With several accounts of this platform the last one wins.
                    if (reply_fields::text(account, "Platform") == kSocialPlatform) {
                        entry.facebookId = reply_fields::text(account, "PlatformUserId");
                    }
                }
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

uint32_t nextResetOf(const rapidjson::Value& result) {
    const int64_t reset = signedNumber(result, "NextReset");
    // 0 stands for a reset time that is missing, negative or too large for 32 bits.
    return reset < 0 || reset > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(reset);
}

// Releases a tournament's result for the next check when the last copy of it goes, unless the
// result was settled first.
class ResultGuard {
public:
    ResultGuard(std::weak_ptr<std::set<std::string>> inFlight, std::string id)
        : inFlight(std::move(inFlight))
        , id(std::move(id)) {}
    // A copy would erase the id as soon as the first of the two is destroyed, letting a second
    // request start while the other is still held. The guard is shared through shared_ptr instead.
    ResultGuard(const ResultGuard&) = delete;
    ResultGuard& operator=(const ResultGuard&) = delete;
    ~ResultGuard() {
        if (auto set = inFlight.lock()) {
            // Runs whether or not the result was settled; the joined mark, not this set, decides
            // if there is still something to take.
            set->erase(id);
        }
    }

private:
    // Weak, because a callback holding the guard can outlive the set; the destructor then has
    // nothing to release.
    std::weak_ptr<std::set<std::string>> inFlight;
    std::string id;
};

} // namespace

std::vector<PlayfabHelper::RankRewardType> PlayfabHelper::getTournamentRewardsTable(uint32_t pool) {
    const uint64_t total = pool;
    // Half, three tenths and two tenths of the pool, each rounded down: 10000 gives 5000, 3000 and
    // 2000, while 15 gives 7, 4 and 3 and leaves 1 unpaid. The 64-bit total keeps the
    // multiplication by 3 from wrapping for large pools.
    return {{1, 1, total / 2}, {2, 2, total * 3 / 10}, {3, 3, total * 2 / 10}};
}

uint64_t PlayfabHelper::getTournamentPrize(uint32_t place, const std::string& tournamentId) {
    // The list must stay in a local, since findTournament returns a pointer into it.
    const std::vector<TournamentConfig> definitions = tournamentDefinitions();
    const TournamentConfig* definition = findTournament(definitions, tournamentId);
    if (!definition) {
        return 0;
    }
    // Places count from 1. For slots_daily_coins, with a pool of 30000, place 2 gives 30000 * 3 /
    // 10 = 9000; place 4 matches no tier and ends at 0.
    for (const RankRewardType& tier : getTournamentRewardsTable(definition->pool)) {
        if (tier.from <= place && place <= tier.to) {
            return tier.prize;
        }
    }
    return 0;
}

std::string PlayfabHelper::getTournamentTheme(const std::string& tournamentId) {
    const std::vector<TournamentConfig> definitions = tournamentDefinitions();
    const TournamentConfig* definition = findTournament(definitions, tournamentId);
    return definition ? definition->theme : std::string();
}

std::string PlayfabHelper::getTournamentTitle(const std::string& tournamentId) {
    const std::vector<TournamentConfig> definitions = tournamentDefinitions();
    const TournamentConfig* definition = findTournament(definitions, tournamentId);
    return definition ? definition->title : std::string("Unnamed");
}

// Sends two independent requests: the score itself, stored in the profile until it is
// acknowledged, and a script call for the bots. The callback hears only the answer to the first
// attempt at the score; a later resend carries no callback, so points reported as failed can still
// be counted afterwards.
void PlayfabHelper::SendStats(const std::string& statistic, uint32_t points, std::function<void(int)> done) {
    // The backend takes signed 32-bit values; a larger win counts as the largest it can hold.
    const int64_t value = std::min<int64_t>(points, std::numeric_limits<int32_t>::max());
    RequestBody update;
    update.field("StatisticName", statistic).field("Value", value);
    std::string statistics = update.text();
    // The points are kept until the backend has counted them, and sent again with their key
    // while their period is open: the joined period ends at its version times its length.
    const std::vector<TournamentConfig> definitions = tournamentDefinitions();
    const TournamentConfig* tournament = findTournament(definitions, statistic);
    // A statistic that is no known tournament gets the default length of 3600 seconds.
    const uint32_t duration = tournament ? tournament->duration : TournamentConfig{}.duration;
    const uint64_t joined = std::strtoul(
        PlayerProfile::getInstance()->getCollectionItem("tournaments", statistic).c_str(), nullptr, 10);
    // For an hourly tournament joined at version 500000 the end is 500000 * 3600 = 1800000000 in
    // Unix seconds. Without a joined version the points stay sendable for one full length from
    // now. The end is capped to 32 bits when passed on, and resendUnacknowledged drops the entry
    // once that time is reached.
    const uint64_t periodEnd =
        joined > 0 ? joined * duration : static_cast<uint64_t>(Platform::unixTime()) + duration;
    sendUnacknowledged(
        "UpdatePlayerStatistics", fmt::format(R"({{"Statistics":[{}]}})", statistics),
        static_cast<uint32_t>(std::min<uint64_t>(periodEnd, std::numeric_limits<uint32_t>::max())),
        [done](const Reply& reply) {
            if (done) {
                done(reply.error);
            }
        });
    RequestBody script;
    // FunctionParameter is itself JSON text carried in a string, so the id is quoted once by
    // jsonString and the whole parameter is escaped again by field. This call has no stored copy
    // and is not repeated if it is lost.
    script.field("FunctionName", "tournamentUpdateBots")
        .field("FunctionParameter",
               fmt::format(R"({{"tournamentID":{},"points":{}}})", jsonString(statistic), value));
    send("ExecuteCloudScript", script.text(), reply_fields::logScriptResult);
}

void PlayfabHelper::GetStats(const std::string& statistic,
                             std::function<void(int, uint32_t, uint32_t)> done) {
    send("GetPlayerStatistics", fmt::format(R"({{"StatisticNames":[{}]}})", jsonString(statistic)),
         [statistic, done](const Reply& reply) {
             if (!done) {
                 return;
             }
             if (reply.error != 0) {
                 done(reply.error, 0, 0);
                 return;
             }
             uint32_t value = 0;
             uint32_t version = 0;
             const rapidjson::Value* list = reply_fields::member(reply.result, "Statistics");
             // One name was asked for, so only the first row is looked at, and its name must
             // match. A player without the statistic gets error 0 with value 0 and version 0.
             if (list && list->IsArray() && !list->Empty() &&
                 reply_fields::text((*list)[0], "StatisticName") == statistic) {
                 const int64_t stored = signedNumber((*list)[0], "Value");
                 value = stored < 0 ? 0 : static_cast<uint32_t>(stored);
                 version = reply_fields::unsignedNumber((*list)[0], "Version");
             }
             done(0, value, version);
         });
}

void PlayfabHelper::GetLeaderboard(const std::string& statistic, uint32_t start, uint32_t maxCount,
                                   LeaderboardDone done) {
    RequestBody body;
    // The braces widen to int64_t, because uint32_t matches the bool and int64_t overloads of
    // field equally well.
    body.field("StatisticName", statistic)
        .field("StartPosition", int64_t{start})
        .field("MaxResultsCount", int64_t{maxCount});
    addProfileConstraints(body);
    send("GetLeaderboard", body.text(), [done](const Reply& reply) {
        if (!done) {
            return;
        }
        if (reply.error != 0) {
            done(reply.error, {}, 0, 0);
            return;
        }
        done(0, leaderboardEntries(reply.result), nextResetOf(reply.result),
             reply_fields::unsignedNumber(reply.result, "Version"));
    });
}

void PlayfabHelper::GetLeaderboardAround(const std::string& statistic, const std::string& playerId,
                                         LeaderboardDone done) {
    RequestBody body;
    body.field("StatisticName", statistic);
    // Without an id the request names no player, and the board is centred on the logged-in one.
    if (!playerId.empty()) {
        body.field("PlayFabId", playerId);
    }
    body.field("MaxResultsCount", kAroundCount);
    addProfileConstraints(body);
    // A missing callback does not end this early, unlike in GetLeaderboard: the check for a
    // finished period must still run.
    send("GetLeaderboardAroundPlayer", body.text(), [this, statistic, done](const Reply& reply) {
        if (reply.error != 0) {
            if (done) {
                done(reply.error, {}, 0, 0);
            }
            return;
        }
        const uint32_t version = reply_fields::unsignedNumber(reply.result, "Version");
        // The result check runs first, so that a screen learning of the new period sees the
        // finished one already being taken.
        if (PlayerProfile::getInstance()->isPreviousTournamentStarted(statistic, version)) {
            FetchTournamentReward(statistic, version);
        }
        if (done) {
            done(0, leaderboardEntries(reply.result), nextResetOf(reply.result), version);
        }
    });
}

void PlayfabHelper::FetchTournamentReward(const std::string& tournamentId, uint32_t currentVersion) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string stored = profile->getCollectionItem(kJoined, tournamentId);
    // With "7" stored, a current version of 7 means the period is still open, and 8 means it has
    // finished. A reply without a version reads as 0 and so never starts a fetch.
    if (stored.empty() || storedVersion(stored) >= currentVersion) {
        return;
    }
    // One request or popup per tournament at a time; the joined mark stays until the player has
    // answered, so a failed request or a lost popup leaves the prize for the next check.
    if (!resultsInFlight->insert(tournamentId).second) {
        return;
    }
    const uint32_t joined = storedVersion(stored);
    // Created right after the id enters the set, and owned by the reply callback, so every way out
    // of that callback frees the id once the last holder is gone.
    auto guard = std::make_shared<ResultGuard>(resultsInFlight, tournamentId);
    // Asks for the joined period rather than the current one, and for a single row, the player's
    // own.
    RequestBody body;
    body.field("StatisticName", tournamentId)
        .field("Version", int64_t{joined})
        .field("MaxResultsCount", int64_t{1});
    send("GetLeaderboardAroundPlayer", body.text(), [this, tournamentId, joined, guard](const Reply& reply) {
        if (reply.error != 0) {
            engine::logGame("The result of {} is not available yet", tournamentId);
            return;
        }
        onFinishedStanding(tournamentId, joined, reply, guard);
    });
}

// The hold is the ResultGuard with its type erased; shared_ptr still runs the right destructor.
// Returning early drops this copy, while passing it to the presenter keeps the tournament blocked
// as long as the popup's callback lives.
void PlayfabHelper::onFinishedStanding(const std::string& tournamentId, uint32_t joined, const Reply& reply,
                                       std::shared_ptr<void> hold) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The mark may have changed meanwhile (another device's copy, a settled popup).
    if (profile->getCollectionItem(kJoined, tournamentId) != std::to_string(joined)) {
        return;
    }
    const std::string me = profile->getPlayfabID();
    const PlayerTournamentInfo* mine = nullptr;
    const std::vector<PlayerTournamentInfo> entries = leaderboardEntries(reply.result);
    for (const PlayerTournamentInfo& entry : entries) {
        if (!me.empty() && entry.playFabId == me && entry.position >= 0) {
            // Points into entries, which therefore has to live until the place is read.
            mine = &entry;
            break;
        }
    }
    if (!mine) {
        // The player paid but never scored: there is nothing to take.
        profile->addCollectionItem(kJoined, tournamentId, "");
        profile->Save(true);
        return;
    }
    TournamentResult result;
    result.tournamentId = tournamentId;
    result.version = reply_fields::unsignedNumber(reply.result, "Version");
    // The position counts from 0 and the place from 1, so position 0 becomes place 1, as the prize
    // tiers expect.
    result.place = static_cast<uint32_t>(mine->position) + 1;
    // Places past the third give prize 0 but are still recorded and shown.
    result.prize = getTournamentPrize(result.place, tournamentId);
    result.title = getTournamentTitle(tournamentId);
    // Written before the player answers. If the popup is lost and the result is fetched again, the
    // same version gives the same key. Second place in slots_daily_coins with no reset time is
    // stored as "theme3#9000#2#0".
    profile->addCollectionItem(kHistory, fmt::format("{}{}", tournamentId, result.version),
                               fmt::format("{}#{}#{}#{}", getTournamentTheme(tournamentId), result.prize,
                                           result.place, int64_t{nextResetOf(reply.result)}));
    profile->Save(true);
    // The joined mark is left in place here, so a later check can fetch the result again.
    if (!resultPresenter) {
        engine::logGame("Tournament results cannot be shown in this build");
        return;
    }
    const std::string mark = std::to_string(joined);
    // The presenter calls this to claim the result. The first call finds the mark, clears it and
    // returns true; a repeated call finds empty text and returns false, so one period is claimed
    // once. Nothing here credits the prize or calls Save. The helper is not captured, only values
    // and the hold.
    resultPresenter(result, [tournamentId, mark, hold] {
        PlayerProfile* owner = PlayerProfile::getInstance();
        if (owner->getCollectionItem(kJoined, tournamentId) != mark) {
            return false;
        }
        owner->addCollectionItem(kJoined, tournamentId, "");
        return true;
    });
}

// Both ids pass through jsonString before they enter the parameter text. The answer is only
// logged, so a caller cannot learn whether the script succeeded.
void PlayfabHelper::InitLazyPlayer(const std::string& playerId, const std::string& tournamentId) {
    RequestBody body;
    body.field("FunctionName", "initLazyPlayer")
        .field("FunctionParameter", fmt::format(R"({{ "playfabID" : {}, "tournamentID" : {} }})",
                                                jsonString(playerId), jsonString(tournamentId)));
    send("ExecuteCloudScript", body.text(), reply_fields::logScriptResult);
}
