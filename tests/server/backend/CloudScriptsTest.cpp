// The four cloud scripts.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace backend::test {
namespace {

int script(TestBackend& backend, const Player& caller, const std::string& name, const std::string& argument) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartObject();
    out.Key("FunctionName");
    out.String(name.c_str());
    if (!argument.empty()) {
        out.Key("FunctionParameter");
        out.String(argument.c_str());
    }
    out.EndObject();
    const Reply reply = backend.call("ExecuteCloudScript", text.GetString(), caller);
    return reply.status == 200 ? 0 : reply.code();
}

std::map<std::string, int64_t> statistics(TestBackend& backend, const Player& player) {
    const Reply reply = backend.call("GetPlayerStatistics",
                                     R"({"StatisticNames":["level","funds","slots_daily_coins"]})", player);
    std::map<std::string, int64_t> values;
    for (const auto& entry : reply.json["Statistics"].GetArray()) {
        values[entry["StatisticName"].GetString()] = entry["Value"].GetInt64();
    }
    return values;
}

int64_t coins(TestBackend& backend, const std::string& device) {
    return backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":")" + device + "\"}")
        .json["InfoResultPayload"]["UserVirtualCurrency"]["VC"]
        .GetInt64();
}

std::string base64(const std::string& text) {
    std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()),
                      text.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);
    return out;
}

TEST(BackendCloudScripts, UpdatePlayerStatsCopiesLevelAndClampedFunds) {
    struct Case {
        std::string level;
        std::string coins;
        int64_t wantLevel;
        int64_t wantFunds;
    };
    const Case cases[] = {
        {"12", "5000", 12, 5000},
        {"3", "99999999999", 3, INT_MAX},
        {"4", "18446744073709551615", 4, INT_MAX},
        {"5", "-20", 5, 0},
        // Empty or unreadable values leave the statistic as it was.
        {"", "", 7, 70},
        {"x1", "12abc", 7, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + "/" + c.coins);
        TestBackend backend;
        const Player player = backend.loginDevice("a");
        backend.call("UpdateUserData", R"({"Data":{"UserLevel":"7","UserCoins":"70"}})", player);
        ASSERT_EQ(script(backend, player, "updatePlayerStats", ""), 0);
        backend.call("UpdateUserData",
                     R"({"Data":{"UserLevel":")" + c.level + R"(","UserCoins":")" + c.coins + "\"}}", player);
        ASSERT_EQ(script(backend, player, "updatePlayerStats", ""), 0);
        const auto values = statistics(backend, player);
        EXPECT_EQ(values.at("level"), c.wantLevel);
        EXPECT_EQ(values.at("funds"), c.wantFunds);
    }
    // A player who never saved gets no error.
    TestBackend backend;
    EXPECT_EQ(script(backend, backend.loginDevice("new"), "updatePlayerStats", ""), 0);
}

// One spin's points as the slot machine reports them: the statistic first, then the bots' script.
void report(TestBackend& backend, const Player& player, int64_t points) {
    const std::string value = std::to_string(points);
    ASSERT_EQ(backend
                  .call("UpdatePlayerStatistics",
                        R"({"Statistics":[{"StatisticName":"slots_daily_coins","Value":)" + value + "}]}",
                        player)
                  .status,
              200);
    ASSERT_EQ(script(backend, player, "tournamentUpdateBots",
                     R"({"tournamentID":"slots_daily_coins","points":)" + value + "}"),
              0);
}

struct BoardEntry {
    std::string id;
    std::string name;
    int64_t value;
};

std::vector<BoardEntry> board(TestBackend& backend, const Player& reader) {
    const Reply reply = backend.call(
        "GetLeaderboard",
        R"({"StatisticName":"slots_daily_coins","MaxResultsCount":20,"ProfileConstraints":{"ShowDisplayName":true}})",
        reader);
    std::vector<BoardEntry> entries;
    for (const auto& entry : reply.json["Leaderboard"].GetArray()) {
        const auto name = entry.FindMember("DisplayName");
        entries.push_back({entry["PlayFabId"].GetString(),
                           name != entry.MemberEnd() && name->value.IsString() ? name->value.GetString() : "",
                           entry["StatValue"].GetInt64()});
    }
    return entries;
}

// The bots follow the leading real player at a share of his score that the server's limit caps;
// what a caller claims to have scored moves them no further than the board does.
TEST(BackendCloudScripts, BotsKeepToAShareOfTheLeadersScore) {
    struct Case {
        int64_t limit;
        int64_t leastPercent;
        int64_t mostPercent;
    };
    const Case cases[] = {{100, 20, 100}, {50, 20, 50}, {10, 10, 10}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        BackendSettings settings;
        settings.botShareLimit = c.limit;
        TestBackend backend(settings);
        const Player leader = backend.loginDevice("a");
        const Player other = backend.loginDevice("b");
        report(backend, leader, 6000);
        report(backend, other, 1000);
        report(backend, leader, 4000);
        // A claim far above what the board holds.
        ASSERT_EQ(script(backend, other, "tournamentUpdateBots",
                         R"({"tournamentID":"slots_daily_coins","points":2000000000})"),
                  0);
        size_t bots = 0;
        for (const BoardEntry& entry : board(backend, leader)) {
            if (entry.id == leader.id || entry.id == other.id) {
                continue;
            }
            ++bots;
            EXPECT_FALSE(entry.name.empty());
            EXPECT_GE(entry.value, 10000 * c.leastPercent / 100);
            EXPECT_LE(entry.value, 10000 * c.mostPercent / 100);
        }
        // A fixed few bots take part in each period, once they have points to show.
        EXPECT_EQ(bots, c.limit == 0 ? 0U : 3U);
        EXPECT_EQ(statistics(backend, leader).at("slots_daily_coins"), 10000);
    }
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    EXPECT_EQ(script(backend, player, "tournamentUpdateBots", R"({"tournamentID":"level","points":5})"),
              1000);
    EXPECT_EQ(script(backend, player, "tournamentUpdateBots", "not json"), 1000);
    EXPECT_EQ(script(backend, player, "noSuchScript", ""), 1000);
}

// Two or three players spin through whole days with the server's default settings: on every day
// the best of them ends in a paid place (the first three), and the bots still score.
TEST(BackendCloudScripts, TheBestRealPlayerEndsEveryPeriodInAPaidPlace) {
    constexpr int64_t day = 86400;
    constexpr int Days = 4;
    constexpr int SpinsPerPlayer = 40;
    for (const size_t players : {2U, 3U}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        TestBackend backend;
        std::vector<Player> real;
        for (const char* device : {"p0", "p1", "p2"}) {
            if (real.size() < players) {
                real.push_back(backend.loginDevice(device));
            }
        }
        uint64_t draw = 12345 + players;
        for (int period = 0; period < Days; ++period) {
            SCOPED_TRACE(period);
            backend.setClockOffset(period * day + 60);
            // Turns taken in any order, each spin worth between 1 and 500 points: totals close
            // together, as among equal players.
            for (int spin = 0; spin < SpinsPerPlayer * static_cast<int>(players); ++spin) {
                draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
                const Player& player = real[(draw >> 33) % players];
                report(backend, player, static_cast<int64_t>((draw >> 17) % 500) + 1);
            }
            const std::vector<BoardEntry> entries = board(backend, real[0]);
            ASSERT_EQ(entries.size(), players + 3);
            const auto best = std::find_if(entries.begin(), entries.end(), [&](const BoardEntry& entry) {
                return std::any_of(real.begin(), real.end(),
                                   [&](const Player& player) { return player.id == entry.id; });
            });
            EXPECT_LT(best - entries.begin(), 3)
                << "the best real player came " << (best - entries.begin() + 1);
            EXPECT_GT(entries.back().value, 0);
        }
    }
}

TEST(BackendCloudScripts, CompletedCapsaGameCreditsEachNamedPlayerOnce) {
    TestBackend backend;
    const Player winner = backend.loginDevice("winner");
    const Player named = backend.loginDevice("named");
    const Player shown = backend.loginDevice("shown");
    const Player twinA = backend.loginDevice("twin-a");
    const Player twinB = backend.loginDevice("twin-b");
    backend.call("AddUsernamePassword",
                 R"({"Email":"n@example.com","Password":"secret1","Username":"namedone"})", named);
    backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":"Shown One"})", shown);
    backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":"Twin"})", twinA);
    backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":"Twin"})", twinB);

    const std::string players = R"({"players":[)"
                                R"({"id":")" +
                                winner.id +
                                R"(","coins":500},)"
                                R"({"id":")" +
                                base64("Winner Name@fbuser#!$" + winner.id) +
                                R"(","coins":250},)"
                                R"({"id":")" +
                                base64("namedone") +
                                R"(","coins":-30000},)"
                                R"({"id":")" +
                                base64("Shown One") +
                                R"(","coins":7},)"
                                R"({"id":")" +
                                base64("Twin") +
                                R"(","coins":1000},)"
                                R"({"id":"not base64 and no id","coins":1000}]})";
    ASSERT_EQ(script(backend, shown, "completedCapsaGame", players), 0);
    EXPECT_EQ(coins(backend, "winner"), 20750);
    EXPECT_EQ(coins(backend, "named"), -10000);
    EXPECT_EQ(coins(backend, "shown"), 20007);
    EXPECT_EQ(coins(backend, "twin-a"), 20000);
    EXPECT_EQ(coins(backend, "twin-b"), 20000);

    // A negative balance offsets later gains.
    ASSERT_EQ(script(backend, shown, "completedCapsaGame",
                     R"({"players":[{"id":")" + named.id + R"(","coins":15000}]})"),
              0);
    EXPECT_EQ(coins(backend, "named"), 5000);
    EXPECT_EQ(script(backend, shown, "completedCapsaGame", R"({"players":[{"id":"x","coins":1.5}]})"), 1000);
}

} // namespace
} // namespace backend::test
