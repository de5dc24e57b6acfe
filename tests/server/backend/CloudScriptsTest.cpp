// The four cloud scripts.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <climits>
#include <map>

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

TEST(BackendCloudScripts, BotsGainShareOfThePointsAndTheCallerNothing) {
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    const std::string argument = R"({"tournamentID":"slots_daily_coins","points":1000})";
    ASSERT_EQ(script(backend, player, "tournamentUpdateBots", argument), 0);
    ASSERT_EQ(script(backend, player, "tournamentUpdateBots", argument), 0);
    EXPECT_EQ(statistics(backend, player).at("slots_daily_coins"), 0);

    const Reply board = backend.call(
        "GetLeaderboard",
        R"({"StatisticName":"slots_daily_coins","MaxResultsCount":20,"ProfileConstraints":{"ShowDisplayName":true}})",
        player);
    const auto& entries = board.json["Leaderboard"];
    // A fixed few bots take part in each period.
    ASSERT_EQ(entries.Size(), 3u);
    for (const auto& entry : entries.GetArray()) {
        // Two calls of 20 to 100 % of 1000 points each.
        EXPECT_GE(entry["StatValue"].GetInt64(), 400);
        EXPECT_LE(entry["StatValue"].GetInt64(), 2000);
        EXPECT_NE(std::string(entry["PlayFabId"].GetString()), player.id);
        EXPECT_GT(entry["DisplayName"].GetStringLength(), 0u);
    }
    EXPECT_EQ(script(backend, player, "tournamentUpdateBots", R"({"tournamentID":"level","points":5})"),
              1000);
    EXPECT_EQ(script(backend, player, "tournamentUpdateBots", "not json"), 1000);
    EXPECT_EQ(script(backend, player, "noSuchScript", ""), 1000);
}

// A server's limit lowers the bots' highest share, and their lowest one with it when below.
TEST(BackendCloudScripts, BotsStayWithinTheServersShareLimit) {
    struct Case {
        int64_t limit;
        int64_t least;
        int64_t most;
    };
    // Two calls of 1000 points each.
    const Case cases[] = {{50, 400, 1000}, {10, 200, 200}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        BackendSettings settings;
        settings.botShareLimit = c.limit;
        TestBackend backend(settings);
        const Player player = backend.loginDevice("a");
        const std::string argument = R"({"tournamentID":"slots_daily_coins","points":1000})";
        ASSERT_EQ(script(backend, player, "tournamentUpdateBots", argument), 0);
        ASSERT_EQ(script(backend, player, "tournamentUpdateBots", argument), 0);
        const Reply board = backend.call(
            "GetLeaderboard", R"({"StatisticName":"slots_daily_coins","MaxResultsCount":20})", player);
        for (const auto& entry : board.json["Leaderboard"].GetArray()) {
            EXPECT_GE(entry["StatValue"].GetInt64(), c.least);
            EXPECT_LE(entry["StatValue"].GetInt64(), c.most);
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
