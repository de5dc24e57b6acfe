// Answers lost between the game and casino-server: the fault proxy cuts the connection after the
// server has acted and before a byte of its answer reached the game, the server restarts under a
// win, a ticket expires in play. Whatever was lost, each change is carried out once on the
// server and credited once in the game, also across a relaunch.

#include "tests/server/backend/TestBackend.h"
#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace systemtest {
namespace {

using backend::test::Reply;

constexpr const char* kTournament = "slots_hourly_coins";
// Half a second of game time apart, for an answer the game waits for.
constexpr int kPolls = 40;

// Asks and expects "ok"; gives the text after "ok ".
std::string ok(drive::DriveProcess& game, const std::string& command) {
    const std::string answer = game.ask(command);
    EXPECT_TRUE(answer == "ok" || answer.rfind("ok ", 0) == 0) << command << " -> " << answer;
    return answer.size() > 3 ? answer.substr(3) : std::string{};
}

int64_t number(drive::DriveProcess& game, const std::string& key) {
    const std::string text = ok(game, "get " + key);
    return text.empty() ? -1 : std::stoll(text);
}

// The server as the test reads it, past any proxy, logged in on the device of a game's folder.
class Account {
public:
    Account(const std::string& server, const std::filesystem::path& gameFolder)
        : server(server) {
        std::string device = readFile(gameFolder / "device-id");
        device.erase(device.find_last_not_of("\r\n ") + 1);
        login = call("LoginWithAndroidDeviceID",
                     R"({"AndroidDeviceId":")" + device + R"(","CreateAccount":false})");
        EXPECT_EQ(login.status, 200) << "no account for the device " << device;
    }

    Reply call(const std::string& operation, const std::string& body) const {
        return backend::test::post(server, kHttpPort, "/backend/" + operation, body, login.text("Ticket"));
    }

    int64_t coins() const {
        const auto& payload = login.json["InfoResultPayload"];
        return payload["UserVirtualCurrency"]["VC"].GetInt64();
    }

    uint32_t dataVersion() const { return login.json["InfoResultPayload"]["UserDataVersion"].GetUint(); }

    std::string userData(const char* key) const {
        const auto& data = login.json["InfoResultPayload"]["UserData"];
        return data.HasMember(key) ? data[key]["Value"].GetString() : std::string("(none)");
    }

    int64_t points(const std::string& statistic) const {
        const Reply stats = call("GetPlayerStatistics", R"({"StatisticNames":[")" + statistic + R"("]})");
        const auto& list = stats.json["Statistics"];
        return list.Empty() ? 0 : list[0]["Value"].GetInt64();
    }

private:
    std::string server;
    Reply login;
};

// Lines of a log that hold the text.
int linesWith(const std::filesystem::path& log, const std::string& text) {
    const std::string all = readFile(log);
    int count = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

// To the main menu of a first launch, past the popups that cover its bars.
void toMainMenu(drive::DriveProcess& game) {
    ok(game, "set WheelBonusTime 2000000000");
    ok(game, "until MainMenuScene 30");
    ok(game, "wait 1.5");
    ok(game, "tap close");
    ok(game, "wait 0.5");
}

// Pays the tournament's fee through its screen and goes to its machine.
void enterTournament(drive::DriveProcess& game) {
    toMainMenu(game);
    ok(game, "tap tournament");
    ok(game, "wait 2");
    ok(game, std::string("tap ") + kTournament);
    ok(game, "wait 1");
    ok(game, "tap action");
    ok(game, "until SlotsGameScene 30");
}

// One spin that stops on Diamonds along the bottom line; the coins it won, which are its points.
int64_t spinDiamonds(drive::DriveProcess& game) {
    ok(game, "draws 0 0 0 0 0 0 0 0 0 0");
    ok(game, "tap spin");
    ok(game, "wait 0.1");
    const int64_t staked = number(game, "UserCoins");
    ok(game, "wait 15");
    return number(game, "UserCoins") - staked;
}

struct FirstLoginRow {
    const char* name;
    // The proxy's faults during the first launch.
    std::vector<std::string> faults;
    // The coins the game shows at the end of the first launch, after that much game time.
    int64_t coinsAtFirst;
    const char* settle = "1";
};

void PrintTo(const FirstLoginRow& row, std::ostream* out) {
    *out << row.name;
}

class FirstLogin : public testing::TestWithParam<FirstLoginRow> {};

TEST_P(FirstLogin, TheStartingCoinsMoveAndAreCreditedOnce) {
    const FirstLoginRow& row = GetParam();
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    ProxyProcess proxy(server.address(), folder.path() / "proxy.log");
    ASSERT_TRUE(proxy.start(row.faults));
    const auto data = folder.path() / "game";
    {
        auto game = startGame(proxy.address(), data);
        ok(*game, "until MainMenuScene 30");
        ok(*game, std::string("wait ") + row.settle);
        EXPECT_EQ(number(*game, "UserCoins"), row.coinsAtFirst);
        EXPECT_EQ(Account(server.address(), data).coins(), 0);
        EXPECT_EQ(game->finish(), 0);
    }
    ASSERT_TRUE(proxy.start());
    // The next two launches: the move that was not acknowledged is sent again under its key, and
    // then nothing is left to move.
    for (int launch = 0; launch < 2; ++launch) {
        auto game = startGame(proxy.address(), data);
        ok(*game, "until MainMenuScene 30");
        ok(*game, "wait 1");
        EXPECT_EQ(number(*game, "UserCoins"), 20000) << "launch " << launch + 2;
        EXPECT_EQ(game->finish(), 0);
    }
    EXPECT_EQ(Account(server.address(), data).coins(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    LostAnswer, FirstLogin,
    testing::Values(FirstLoginRow{"OneAnswerCut", {"cut:SubtractUserVirtualCurrency:1"}, 20000},
                    FirstLoginRow{"EveryAnswerCut", {"cut:SubtractUserVirtualCurrency:all"}, 0},
                    FirstLoginRow{"LoginAnswerCut", {"cut:LoginWithAndroidDeviceID:1"}, 20000},
                    // The game waits out its time-out, and sends the move again within half a minute.
                    FirstLoginRow{"AnswerNeverComes", {"drop:SubtractUserVirtualCurrency:1"}, 20000, "31"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LostAnswers, ABalanceHeldForAnAccountThatHasPlayedMovesOnce) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    ProxyProcess proxy(server.address(), folder.path() / "proxy.log");
    const auto data = folder.path() / "game";
    const auto launch = [&](int64_t coinsAfter) {
        auto game = startGame(proxy.address(), data);
        ok(*game, "until MainMenuScene 30");
        ok(*game, "wait 1");
        EXPECT_EQ(number(*game, "UserCoins"), coinsAfter);
        EXPECT_EQ(game->finish(), 0);
    };
    // A player who played before he ever reached the server: his first login keeps his coins
    // and leaves the account's 20,000 on the server, held for him as a card game's winnings are.
    {
        auto offline = startGame(freeLoopbackAddress(), data);
        ok(*offline, "set UserExperience 125");
        ok(*offline, "set UserCoins 5000");
        EXPECT_EQ(offline->finish(), 0);
    }
    ASSERT_TRUE(proxy.start());
    launch(5000);
    EXPECT_EQ(Account(server.address(), data).coins(), 20000);
    // The next login moves them, and every answer of the move is lost.
    ASSERT_TRUE(proxy.start({"cut:SubtractUserVirtualCurrency:all"}));
    launch(5000);
    EXPECT_EQ(Account(server.address(), data).coins(), 0);
    // They are credited at the next launch, once.
    ASSERT_TRUE(proxy.start());
    launch(25000);
    launch(25000);
    EXPECT_EQ(Account(server.address(), data).coins(), 0);
}

TEST(LostAnswers, AWinWhoseAnswerIsCutCountsOnce) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    ProxyProcess proxy(server.address(), folder.path() / "proxy.log");
    ASSERT_TRUE(proxy.start({"cut:UpdatePlayerStatistics:1"}));
    const auto data = folder.path() / "game";
    auto game = startGame(proxy.address(), data);
    enterTournament(*game);
    const int64_t won = spinDiamonds(*game);
    ASSERT_GT(won, 0);
    EXPECT_EQ(linesWith(folder.path() / "proxy.log", "UpdatePlayerStatistics #1 cut"), 1);
    EXPECT_EQ(Account(server.address(), data).points(kTournament), won);
    EXPECT_EQ(game->finish(), 0);
}

TEST(LostAnswers, ACloudSaveWhoseAnswerIsCutIsStoredOnce) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    ProxyProcess proxy(server.address(), folder.path() / "proxy.log");
    // The first upload is the first login's; the second is the one of the coins below.
    ASSERT_TRUE(proxy.start({"cut:UpdateUserData:2"}));
    const auto data = folder.path() / "game";
    auto game = startGame(proxy.address(), data);
    ok(*game, "until MainMenuScene 30");
    ok(*game, "wait 1");
    const int64_t firstVersion = number(*game, "DataVersion");
    ok(*game, "set UserCoins 64000");
    for (int poll = 0; poll < kPolls && number(*game, "DataVersion") == firstVersion; ++poll) {
        ok(*game, "wait 0.5");
    }
    const Account account(server.address(), data);
    EXPECT_EQ(linesWith(folder.path() / "proxy.log", "UpdateUserData #2 cut"), 1);
    EXPECT_EQ(account.userData("UserCoins"), "64000");
    // One version for each upload the game made, and the game knows the last one.
    const int uploads = linesWith(folder.path() / "game.log", "Progress chunk size");
    EXPECT_EQ(account.dataVersion(), static_cast<uint32_t>(uploads));
    EXPECT_EQ(number(*game, "DataVersion"), account.dataVersion());
    EXPECT_EQ(game->finish(), 0);
}

TEST(LostAnswers, PointsScoredWhileTheServerRestartsReachTheLeaderboardOnce) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const auto data = folder.path() / "game";
    auto game = startGame(server.address(), data);
    enterTournament(*game);
    server.stop();
    const int64_t wonWhileDown = spinDiamonds(*game);
    ASSERT_TRUE(server.start());
    const int64_t wonAfter = spinDiamonds(*game);
    ASSERT_GT(wonWhileDown, 0);
    ASSERT_GT(wonAfter, 0);
    // Points not acknowledged are sent again within half a minute.
    ok(*game, "wait 31");
    EXPECT_EQ(Account(server.address(), data).points(kTournament), wonWhileDown + wonAfter);
    // And not again after that, nor at the next launch.
    EXPECT_EQ(game->finish(), 0);
    auto again = startGame(server.address(), data);
    ok(*again, "until MainMenuScene 30");
    ok(*again, "wait 31");
    EXPECT_EQ(Account(server.address(), data).points(kTournament), wonWhileDown + wonAfter);
    EXPECT_EQ(again->finish(), 0);
}

TEST(ExpiredTicket, TheGameLogsInAgainAndGoesOnSaving) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    // Every ticket expires a second after its login, so that one expires while the game plays.
    server.setArguments({"--ticket-lifetime", "1"});
    ASSERT_TRUE(server.start());
    const auto data = folder.path() / "game";
    auto game = startGame(server.address(), data);
    ok(*game, "until MainMenuScene 30");
    int64_t coins = 30000;
    // Saves until the server has refused one for its ticket (a second of the wall clock from the
    // login), then one more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (linesWith(server.logFile(), "UpdateUserData 401") == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        ok(*game, "set UserCoins " + std::to_string(++coins));
        ok(*game, "wait 3.5");
    }
    ASSERT_GT(linesWith(server.logFile(), "UpdateUserData 401"), 0);
    ok(*game, "wait 3.5");
    EXPECT_EQ(Account(server.address(), data).userData("UserCoins"), std::to_string(coins));
    EXPECT_EQ(game->finish(), 0);
}

} // namespace
} // namespace systemtest
