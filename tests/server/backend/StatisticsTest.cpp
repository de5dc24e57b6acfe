// Statistics periods, leaderboard order, finished periods and the participants counter.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <climits>

namespace backend::test {
namespace {

// The id of the player that initLazyPlayer accepts. It stands for the number of participants and
// is kept out of the ordinary rankings.
constexpr const char* lazy = "00000000000000AA";

// A leaderboard reply reduced to plain values, so that whole boards can be compared with one
// expression. After a refusal only status has meaning; the rest stays zero and empty.
struct Board {
    int status;
    int64_t version;
    int64_t nextReset;
    // (player id, position, value) in the answer's order.
    std::vector<std::tuple<std::string, int64_t, int64_t>> entries;
};

// The fields are JSON members without the outer braces, which are added here. Tests of refused
// requests use this too, so the status is returned and not asserted.
Board board(TestBackend& backend, const Player& caller, const std::string& operation,
            const std::string& fields) {
    const Reply reply = backend.call(operation, "{" + fields + "}", caller);
    Board result{reply.status, 0, 0, {}};
    // A refusal has no leaderboard to read, so the function leaves before touching those members.
    if (reply.status != 200) {
        return result;
    }
    result.version = reply.json["Version"].GetInt64();
    // NextReset may be absent from a reply; it then reads as 0.
    result.nextReset = reply.json.HasMember("NextReset") ? reply.json["NextReset"].GetInt64() : 0;
    for (const auto& entry : reply.json["Leaderboard"].GetArray()) {
        // The texts are copied into strings because the reply they belong to ends with this
        // function.
        result.entries.emplace_back(entry["PlayFabId"].GetString(), entry["Position"].GetInt64(),
                                    entry["StatValue"].GetInt64());
    }
    return result;
}

// Reports points that the server is expected to take; they are added to the player's sum for the
// running period. Tests that expect a refusal call the operation directly. A failed assertion here
// leaves only this helper, and the calling test goes on.
void score(TestBackend& backend, const Player& player, const std::string& statistic, int64_t value) {
    const Reply reply = backend.call("UpdatePlayerStatistics",
                                     R"({"Statistics":[{"StatisticName":")" + statistic + R"(","Value":)" +
                                         std::to_string(value) + "}]}",
                                     player);
    ASSERT_EQ(reply.status, 200);
}

// Members for GetLeaderboardAroundPlayer. Without a player the window is centred on the caller.
std::string around(const std::string& statistic, const std::string& player = "", int count = 3) {
    return R"("StatisticName":")" + statistic + R"(","PlayFabId":")" + player + R"(","MaxResultsCount":)" +
           std::to_string(count);
}

TEST(BackendStatistics, VersionsAndResetsFollowTheClock) {
    const int64_t start = TestBackend::startTime;
    struct Case {
        const char* statistic;
        int64_t duration;
    };
    // Durations in seconds, one statistic for each kind of period; a month is a fixed 30 days.
    const Case cases[] = {{"slots_hourly_coins", 3600},
                          {"slots_daily_gems", 86400},
                          {"slots_weekly_coins", 604800},
                          {"slots_monthly_gems", 2592000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statistic);
        // A fresh backend for each case is needed, because the server's time does not go back once
        // a case has moved it forward.
        TestBackend backend;
        const Player player = backend.loginDevice("a");
        const std::string fields = R"("StatisticName":")" + std::string(c.statistic) + "\"";
        const Board now = board(backend, player, "GetLeaderboard", fields);
        // Versions count periods from time zero, starting at 1. With a duration of 3600, a time of
        // 7300 would give 7300 / 3600 + 1 = 3, and that period ends at 3 * 3600 = 10800.
        EXPECT_EQ(now.version, start / c.duration + 1);
        EXPECT_EQ(now.nextReset, now.version * c.duration);

        // One second before the end the period is the same; at the end the next one begins.
        backend.setClockOffset(c.duration - 1);
        // The offset is counted from startTime, not from the previous offset. The version can stay
        // the same for duration - 1 seconds only if startTime lies on the boundary of the period,
        // so a new startTime must be a multiple of all four durations.
        EXPECT_EQ(board(backend, player, "GetLeaderboard", fields).version, now.version);
        backend.setClockOffset(c.duration);
        const Board next = board(backend, player, "GetLeaderboardAroundPlayer", fields);
        EXPECT_EQ(next.version, now.version + 1);
        EXPECT_EQ(next.nextReset, next.version * c.duration);
        // The end of the new period lies strictly ahead of the present moment, and at most one
        // full duration away.
        EXPECT_GT(next.nextReset, start + c.duration);
        EXPECT_LE(next.nextReset, start + 2 * c.duration);

        // The clock turned back turns neither the versions nor the time back.
        backend.setClockOffset(-5 * c.duration);
        // The latest time reached holds: although the offset is now negative, the version stays at
        // the second period and GetTime still answers start + duration.
        EXPECT_EQ(board(backend, player, "GetLeaderboard", fields).version, now.version + 1);
        EXPECT_EQ(backend.call("GetTime", "{}", player).json["Time"].GetInt64(), start + c.duration);
    }
}

TEST(BackendStatistics, AddsWithinAPeriodSaturatesAndStartsAgainInTheNext) {
    // Rounds that may pay anything, so that the sum meets the bound of 32 bits.
    BackendSettings settings;
    // The limit for one round is raised to the largest value, because otherwise the bound on
    // reports would refuse the large score before the sum could overflow.
    settings.tournamentReportLimit = INT_MAX;
    TestBackend backend(settings);
    const Player player = backend.loginDevice("a");
    score(backend, player, "slots_hourly_coins", 100);
    score(backend, player, "slots_hourly_coins", 50);
    const auto value = [&] {
        const Reply reply =
            backend.call("GetPlayerStatistics", R"({"StatisticNames":["slots_hourly_coins"]})", player);
        const auto& entry = reply.json["Statistics"][0];
        // The version is read along with the value, to tell a sum that was reset from one that
        // belongs to a new period.
        return std::pair(entry["Value"].GetInt64(), entry["Version"].GetInt64());
    };
    const auto [sum, version] = value();
    EXPECT_EQ(sum, 150);
    backend.setClockOffset(1);
    // 150 + 2147483647 does not fit in 32 signed bits; the sum stops at 2147483647 instead of
    // wrapping to a negative number.
    score(backend, player, "slots_hourly_coins", INT_MAX);
    EXPECT_EQ(value().first, INT_MAX);

    backend.setClockOffset(3600);
    // A player with no score in the new period still gets an entry, with 0 and the new version.
    EXPECT_EQ(value(), (std::pair<int64_t, int64_t>(0, version + 1)));
    score(backend, player, "slots_hourly_coins", 7);
    EXPECT_EQ(value().first, 7);

    // One more than INT_MAX is refused as an invalid request (1000), not cut down to the bound.
    // Saturation applies to the sum, not to the reported value.
    EXPECT_EQ(backend
                  .call("UpdatePlayerStatistics",
                        R"({"Statistics":[{"StatisticName":"slots_hourly_coins","Value":2147483648}]})",
                        player)
                  .code(),
              1000);
    // A statistic must be one the server knows; a report does not create it.
    EXPECT_EQ(backend
                  .call("UpdatePlayerStatistics", R"({"Statistics":[{"StatisticName":"made_up","Value":1}]})",
                        player)
                  .code(),
              1000);
}

TEST(BackendStatistics, TournamentPointsAreBoundByOneRoundAndByTheRoundsSinceTheFirstReport) {
    BackendSettings settings;
    // The round numbers keep the sums easy to follow: the allowance is 1000 points at the first
    // report and grows by 1000 with each full 10 seconds after it.
    settings.tournamentReportLimit = 1000;
    settings.tournamentRoundSeconds = 10;
    TestBackend backend(settings);
    const Player player = backend.loginDevice("a");
    const auto report = [&](int64_t points) {
        return backend.call("UpdatePlayerStatistics",
                            R"({"Statistics":[{"StatisticName":"slots_daily_coins","Value":)" +
                                std::to_string(points) + "}]}",
                            player);
    };
    const auto points = [&] {
        const Reply reply =
            backend.call("GetPlayerStatistics", R"({"StatisticNames":["slots_daily_coins"]})", player);
        return reply.json["Statistics"][0]["Value"].GetInt64();
    };

    // More than one round pays is refused for good.
    EXPECT_EQ(report(1001).code(), 1204);
    // The full 1000 are still accepted, so the refused 1001 used up none of the allowance. A code
    // of 0 means that there was no error.
    EXPECT_EQ(report(1000).code(), 0);
    // The first report's round is all the time has allowed so far; the refusal says when more is.
    const Reply early = report(1);
    EXPECT_EQ(early.status, 429);
    EXPECT_EQ(early.code(), 1204);
    // The wait is a whole round of 10 s even for a single point: the allowance grows in steps, not
    // point by point.
    EXPECT_EQ(early.json["retryAfterMilliseconds"].GetInt64(), 10000);
    EXPECT_EQ(points(), 1000);
    // Points sent again later, as a client does with those the server did not take, come in.
    backend.setClockOffset(10);
    // After 10 s two rounds are allowed, 2000 points. 1000 + 1 + 999 reaches exactly that, so the
    // next point is refused. The allowance is for the sum, however many reports it is split into.
    EXPECT_EQ(report(1).code(), 0);
    EXPECT_EQ(report(999).code(), 0);
    EXPECT_EQ(report(1).code(), 1204);
    EXPECT_EQ(points(), 2000);
    // A refused update takes the rest of its request with it.
    EXPECT_EQ(backend
                  .call("UpdatePlayerStatistics",
                        R"({"Statistics":[{"StatisticName":"slots_hourly_coins","Value":5},)"
                        R"({"StatisticName":"slots_daily_coins","Value":1}]})",
                        player)
                  .code(),
              1204);
    // The hourly points came first in the refused request and were fine by themselves, yet they
    // read 0: a request is applied whole or not at all.
    EXPECT_EQ(backend.call("GetPlayerStatistics", R"({"StatisticNames":["slots_hourly_coins"]})", player)
                  .json["Statistics"][0]["Value"]
                  .GetInt64(),
              0);
    // A new period counts from its own first report.
    backend.setClockOffset(86400);
    EXPECT_EQ(report(1000).code(), 0);
    // Had the rounds been counted from yesterday's first report, a day of 10-second rounds would
    // leave millions of points free. That one more point is refused shows the count began anew.
    EXPECT_EQ(report(1).code(), 1204);
}

// Runs with the default settings, so it checks the limit that applies when none is set. The
// default has to let 86600 through in one report.
TEST(BackendStatistics, OneReportOfTheLargestScoreDoesNotWinATournament) {
    TestBackend backend;
    const Player honest = backend.loginDevice("honest");
    const Player thief = backend.loginDevice("thief");
    score(backend, honest, "slots_hourly_coins", 86600);
    // 2147483647 is a valid value for the field, so the answer is 1204 for too many points and not
    // 1000 for an invalid request.
    EXPECT_EQ(backend
                  .call("UpdatePlayerStatistics",
                        R"({"Statistics":[{"StatisticName":"slots_hourly_coins","Value":2147483647}]})",
                        thief)
                  .code(),
              1204);
    const Board standing =
        board(backend, honest, "GetLeaderboard",
              R"("StatisticName":"slots_hourly_coins","StartPosition":0,"MaxResultsCount":10)");
    ASSERT_FALSE(standing.entries.empty());
    // The refused report left no entry above the honest player, whose score stands unchanged.
    EXPECT_EQ(std::get<0>(standing.entries.front()), honest.id);
    EXPECT_EQ(std::get<2>(standing.entries.front()), 86600);
}

TEST(BackendStatistics, HighestFirstAndTiesToTheEarlierScore) {
    TestBackend backend;
    const Player a = backend.loginDevice("a");
    const Player b = backend.loginDevice("b");
    const Player c = backend.loginDevice("c");
    const Player d = backend.loginDevice("d");
    score(backend, a, "slots_daily_coins", 40);
    score(backend, b, "slots_daily_coins", 70);
    score(backend, c, "slots_daily_coins", 30);
    // The sum of 30 + 10 ties with a's 40. What decides is when the present sum was reached, not
    // when the player first scored, and the clock is not moved between these reports.
    score(backend, c, "slots_daily_coins", 10); // reaches 40 after a
    score(backend, d, "slots_daily_coins", 90);

    const Board top = board(backend, a, "GetLeaderboard",
                            R"("StatisticName":"slots_daily_coins","StartPosition":0,"MaxResultsCount":10)");
    using Entry = std::tuple<std::string, int64_t, int64_t>;
    // Positions count from 0, and tied players get different ones: a has 2 and c has 3.
    EXPECT_EQ(top.entries, (std::vector<Entry>{{d.id, 0, 90}, {b.id, 1, 70}, {a.id, 2, 40}, {c.id, 3, 40}}));
    const Board page = board(backend, a, "GetLeaderboard",
                             R"("StatisticName":"slots_daily_coins","StartPosition":1,"MaxResultsCount":2)");
    // Positions on a later page are those of the whole board, so this page starts at 1 and not at
    // 0.
    EXPECT_EQ(page.entries, (std::vector<Entry>{{b.id, 1, 70}, {a.id, 2, 40}}));

    // Around a player: him in the middle where possible, the window kept inside the board.
    EXPECT_EQ(board(backend, a, "GetLeaderboardAroundPlayer", around("slots_daily_coins")).entries,
              (std::vector<Entry>{{b.id, 1, 70}, {a.id, 2, 40}, {c.id, 3, 40}}));
    // For the leader at position 0 a centred window would begin at -1. It is moved down to 0 to 2
    // and still has three entries.
    EXPECT_EQ(board(backend, a, "GetLeaderboardAroundPlayer", around("slots_daily_coins", d.id)).entries,
              (std::vector<Entry>{{d.id, 0, 90}, {b.id, 1, 70}, {a.id, 2, 40}}));

    // Without a score a player stands below the ranked ones with 0.
    const Player e = backend.loginDevice("e");
    // The player without a score is placed at 4, after the four ranked ones. The window of three
    // is moved up to end there, giving 2 to 4.
    EXPECT_EQ(board(backend, e, "GetLeaderboardAroundPlayer", around("slots_daily_coins")).entries,
              (std::vector<Entry>{{a.id, 2, 40}, {c.id, 3, 40}, {e.id, 4, 0}}));
    // Having no score is fine, but an id that belongs to no player is refused.
    EXPECT_EQ(board(backend, e, "GetLeaderboardAroundPlayer", around("slots_daily_coins", "0000000000000404"))
                  .status,
              400);
}

TEST(BackendStatistics, FinishedPeriodsGiveTheCallersFinalEntryOrNone) {
    TestBackend backend;
    const Player a = backend.loginDevice("a");
    const Player b = backend.loginDevice("b");
    const Player absent = backend.loginDevice("absent");
    score(backend, a, "slots_weekly_gems", 5);
    score(backend, b, "slots_weekly_gems", 8);
    // The version of the period the two scores fall into, by the same formula as the server's:
    // whole weeks since time zero, plus one.
    const int64_t version = TestBackend::startTime / 604800 + 1;

    // Two periods later the first one is still readable.
    backend.setClockOffset(2 * 604800);
    // A score in the running period, large enough to show up if the two periods were mixed.
    score(backend, a, "slots_weekly_gems", 100);
    const std::string finished = R"("StatisticName":"slots_weekly_gems","Version":)" +
                                 std::to_string(version) + R"(,"MaxResultsCount":1)";
    const Board final = board(backend, a, "GetLeaderboardAroundPlayer", finished);
    using Entry = std::tuple<std::string, int64_t, int64_t>;
    // The window of one holds only the caller: 5 points at position 1, behind b's 8. The later 100
    // changes neither number.
    EXPECT_EQ(final.entries, (std::vector<Entry>{{a.id, 1, 5}}));
    EXPECT_EQ(final.version, version);
    // For a finished period this is the moment it ended, which is already past.
    EXPECT_EQ(final.nextReset, version * 604800);
    // In a finished period a player without a score gets an empty board, whereas in a running one
    // he would be shown at the bottom with 0.
    EXPECT_TRUE(board(backend, absent, "GetLeaderboardAroundPlayer", finished).entries.empty());
    // A period that has not begun is refused.
    EXPECT_EQ(board(backend, a, "GetLeaderboardAroundPlayer",
                    R"("StatisticName":"slots_weekly_gems","Version":)" + std::to_string(version + 5))
                  .status,
              400);
}

TEST(BackendStatistics, TheLazyPlayerCountsParticipantsAndShowsOnlyAroundItself) {
    TestBackend backend;
    const Player a = backend.loginDevice("a");
    const Player b = backend.loginDevice("b");
    // The function's parameter is a JSON text inside a JSON string, hence the backslashes before
    // its quotes. The caller is a throughout; the id names the player to be set up.
    const auto init = [&](const std::string& id) {
        return backend
            .call("ExecuteCloudScript",
                  R"({"FunctionName":"initLazyPlayer","FunctionParameter":"{ \"playfabID\" : \")" + id +
                      R"(\", \"tournamentID\" : \"slots_hourly_gems\" }"})",
                  a)
            .status;
    };
    using Entry = std::tuple<std::string, int64_t, int64_t>;
    // Not yet in the period: 0, below everyone.
    EXPECT_EQ(board(backend, a, "GetLeaderboardAroundPlayer", around("slots_hourly_gems", lazy, 1)).entries,
              (std::vector<Entry>{{lazy, 0, 0}}));
    EXPECT_EQ(init(lazy), 200);
    EXPECT_EQ(init(lazy), 200); // set, never added
    // An ordinary player cannot be set up this way, not even by himself.
    EXPECT_EQ(init(a.id), 400);
    score(backend, a, "slots_hourly_gems", 1);
    score(backend, b, "slots_hourly_gems", 3);

    // Its position is what gives the count: standing below everyone, it has position 2 when two
    // players have scored. It stays below a although both have 1 and it got its point first, so
    // the rule for ties does not apply to it. A second point from the repeated call would show
    // here as 2.
    EXPECT_EQ(board(backend, a, "GetLeaderboardAroundPlayer", around("slots_hourly_gems", lazy)).entries,
              (std::vector<Entry>{{b.id, 0, 3}, {a.id, 1, 1}, {lazy, 2, 1}}));
    // Three entries were asked for, but only two come back: around anyone else the lazy player is
    // left out and leaves no gap.
    EXPECT_EQ(board(backend, a, "GetLeaderboardAroundPlayer", around("slots_hourly_gems")).entries,
              (std::vector<Entry>{{b.id, 0, 3}, {a.id, 1, 1}}));
    EXPECT_EQ(
        board(backend, a, "GetLeaderboard", R"("StatisticName":"slots_hourly_gems","MaxResultsCount":10)")
            .entries.size(),
        2u);
    // Nor does it show in a finished period.
    backend.setClockOffset(3600);
    // Asks for the first hour by its version once the clock is an hour further, with the lazy
    // player as the centre.
    const std::string finished = R"("StatisticName":"slots_hourly_gems","MaxResultsCount":1,"PlayFabId":")" +
                                 std::string(lazy) + R"(","Version":)" +
                                 std::to_string(TestBackend::startTime / 3600 + 1);
    EXPECT_TRUE(board(backend, a, "GetLeaderboardAroundPlayer", finished).entries.empty());
}

} // namespace
} // namespace backend::test
