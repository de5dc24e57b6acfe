// Two players on their own devices enter the same tournament against one server, score by
// spinning the tournament's slot machine, the server's clock passes the period's end, and each is
// paid the prize of his place, once: one while still at the machine, the other on the main menu.
// The side bar is looked at too, over the machine it stands on.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using backend::test::post;
using backend::test::Reply;
using backend::test::TempDir;

constexpr int kBackendPort = 12347;
constexpr const char* kTournament = "slots_hourly_coins";
// The bots reach at most this share of the leader's score, in percent: they stand on the
// leaderboard yet cannot pass the two players while the lower one scores more than a tenth of the
// higher.
constexpr const char* kBotShare = "10";

pid_t spawn(const std::vector<std::string>& args, int in, int out, const std::filesystem::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) {
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& arg : copy) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, copy[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

std::string readLine(int fd) {
    std::string line;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    return line;
}

// casino-server with a clock the test moves.
class Server {
public:
    explicit Server(const std::filesystem::path& folder) {
        for (int attempt = 0; attempt < 10 && pid == 0; ++attempt) {
            address = backend::test::freeLoopbackAddress();
            int out[2];
            if (pipe(out) != 0) {
                return;
            }
            pid = spawn({CASINO_SERVER_PATH, "--listen", address, "--data", (folder / "server").string(),
                         "--test-clock", "--bot-share", kBotShare},
                        -1, out[1], folder / "server.log");
            close(out[1]);
            if (pid != 0 && readLine(out[0]).find("listening") == std::string::npos) {
                int status = 0;
                waitpid(pid, &status, 0);
                pid = 0;
            }
            close(out[0]);
        }
    }
    ~Server() { stop(); }
    void stop() {
        if (pid != 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
            pid = 0;
        }
    }
    Reply call(const std::string& operation, const std::string& body, const std::string& ticket = {}) const {
        return post(address, kBackendPort, "/backend/" + operation, body, ticket);
    }
    void moveClock(int64_t seconds) const {
        ASSERT_EQ(post(address, kBackendPort, "/test/clock", R"({"Offset":)" + std::to_string(seconds) + "}")
                      .status,
                  200);
    }

    std::string address;
    pid_t pid = 0;
};

// One game, played through the driver: a command a line, an answer a line.
class Game {
public:
    Game(const std::filesystem::path& data, const std::string& server, const std::filesystem::path& log)
        : data(data) {
        int in[2];
        int out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid = spawn({CASINO_DRIVE_PATH, "--data", data.string(), "--server", server}, in[0], out[1], log);
        close(in[0]);
        close(out[1]);
        toGame = in[1];
        fromGame = out[0];
    }
    ~Game() { quit(); }
    std::string operator()(const std::string& command) {
        const std::string line = command + "\n";
        if (write(toGame, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return "error write";
        }
        return readLine(fromGame);
    }
    void quit() {
        if (pid == 0) {
            return;
        }
        (*this)("quit");
        close(toGame);
        close(fromGame);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = 0;
    }
    std::string deviceId() const {
        std::ifstream file(data / "device-id");
        std::string id;
        std::getline(file, id);
        return id;
    }

    std::filesystem::path data;
    pid_t pid = 0;
    int toGame = -1;
    int fromGame = -1;
};

class TournamentPrize : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("CASINO_RESOURCES_DIR", CASINO_RESOURCES, 0);
    }

    // Pays the fee through the tournaments screen; the game then goes through the splash.
    static void enter(Game& game) {
        // The daily wheel of a first visit would cover the footer bar.
        ASSERT_EQ(game("set WheelBonusTime 2000000000"), "ok");
        ASSERT_EQ(game("until MainMenuScene 30"), "ok");
        // The social connect popup of the first main menu.
        ASSERT_EQ(game("wait 1.5"), "ok");
        ASSERT_EQ(game("tap close"), "ok");
        ASSERT_EQ(game("wait 0.5"), "ok");
        ASSERT_EQ(game("tap tournament"), "ok");
        ASSERT_EQ(game("wait 2"), "ok");
        ASSERT_EQ(game(std::string("tap ") + kTournament), "ok");
        ASSERT_EQ(game("wait 1"), "ok");
        ASSERT_EQ(game("tap action"), "ok");
        ASSERT_EQ(game("until SlotsGameScene 30"), "ok");
        EXPECT_EQ(game("get UserCoins"), "ok 19000");
    }

    static int64_t coins(Game& game) {
        const std::string answer = game("get UserCoins");
        EXPECT_EQ(answer.rfind("ok ", 0), 0u) << answer;
        return answer.size() > 3 ? std::stoll(answer.substr(3)) : -1;
    }

    // One spin of the machine that stops on Diamonds along the bottom line, after lowering the bet
    // by that many steps; the coins it credits, which are also its points.
    static int64_t spinDiamonds(Game& game, int lowerBetSteps) {
        for (int step = 0; step < lowerBetSteps; ++step) {
            EXPECT_EQ(game("tap bets_minus"), "ok");
        }
        EXPECT_EQ(game("draws 0 0 0 0 0 0 0 0 0 0"), "ok");
        EXPECT_EQ(game("tap spin"), "ok");
        EXPECT_EQ(game("wait 0.1"), "ok");
        const int64_t staked = coins(game);
        // The reels, the celebrations of the jackpot and of the level gained.
        EXPECT_EQ(game("wait 15"), "ok");
        return coins(game) - staked;
    }

    Reply askServer(const Game& game, const std::string& operation, const std::string& body) const {
        const Reply login =
            server.call("LoginWithAndroidDeviceID",
                        R"({"AndroidDeviceId":")" + game.deviceId() + R"(","CreateAccount":false})");
        EXPECT_EQ(login.status, 200);
        Reply reply = server.call(operation, body, login.text("Ticket"));
        EXPECT_EQ(reply.status, 200);
        return reply;
    }

    // The points the server holds for the player in the tournament.
    int64_t pointsOnServer(const Game& game) const {
        const Reply stats = askServer(game, "GetPlayerStatistics",
                                      R"({"StatisticNames":[")" + std::string(kTournament) + R"("]})");
        const rapidjson::Value& json = stats.json;
        if (!json.IsObject() || !json.HasMember("Statistics") || !json["Statistics"].IsArray() ||
            json["Statistics"].Empty() || !json["Statistics"][0]["Value"].IsInt64()) {
            return -1;
        }
        return json["Statistics"][0]["Value"].GetInt64();
    }

    // The player's place, from 1, on the tournament's current leaderboard, where the bots that
    // every report of points moves on stand too.
    int32_t placeOnServer(const Game& game) const {
        const Reply around =
            askServer(game, "GetLeaderboardAroundPlayer",
                      R"({"StatisticName":")" + std::string(kTournament) + R"(","MaxResultsCount":1})");
        const rapidjson::Value& json = around.json;
        if (!json.IsObject() || !json.HasMember("Leaderboard") || !json["Leaderboard"].IsArray() ||
            json["Leaderboard"].Empty() || !json["Leaderboard"][0]["Position"].IsInt()) {
            return -1;
        }
        return json["Leaderboard"][0]["Position"].GetInt() + 1;
    }

    // The prize of a place in the tournament's pool of 10,000 coins.
    static int64_t prizeOf(int32_t place) {
        constexpr std::array<int64_t, 3> prizes{5000, 3000, 2000};
        return place >= 1 && place <= 3 ? prizes[static_cast<size_t>(place - 1)] : 0;
    }

    // The tournament's answers are checked every 5 s at the machine and every 30 s on the main
    // menu; the popup then stands on the running scene.
    static void claim(Game& game, const std::string& message) {
        ASSERT_EQ(game("wait 31"), "ok");
        ASSERT_EQ(game("until TournamentCongratsView 30"), "ok");
        const std::string tree = game("tree");
        EXPECT_NE(tree.find(message), std::string::npos) << tree;
        ASSERT_EQ(game("tap claim"), "ok");
        ASSERT_EQ(game("wait 1"), "ok");
    }

    TempDir folder;
    Server server{folder.path()};
};

TEST_F(TournamentPrize, EachPlayerIsPaidThePrizeOfHisPlaceOnce) {
    ASSERT_NE(server.pid, 0);
    Game ada(folder.path() / "ada", server.address, folder.path() / "ada.log");
    Game bruno(folder.path() / "bruno", server.address, folder.path() / "bruno.log");
    enter(ada);
    enter(bruno);
    const int64_t adaWon = spinDiamonds(ada, 0);
    const int64_t brunoWon = spinDiamonds(bruno, 1);
    EXPECT_GT(brunoWon, 0);
    EXPECT_GT(adaWon, brunoWon);
    EXPECT_EQ(pointsOnServer(ada), adaWon);
    EXPECT_EQ(pointsOnServer(bruno), brunoWon);
    ASSERT_LT(adaWon, 9 * brunoWon);
    // The bots stand behind the two players.
    const int32_t adaPlace = placeOnServer(ada);
    const int32_t brunoPlace = placeOnServer(bruno);
    ASSERT_EQ(adaPlace, 1);
    ASSERT_EQ(brunoPlace, 2);
    // Bruno leaves the machine for the main menu, past the advert.
    ASSERT_EQ(bruno("tap back"), "ok");
    ASSERT_EQ(bruno("wait 1"), "ok");
    ASSERT_EQ(bruno("host cancel"), "ok");
    ASSERT_EQ(bruno("until MainMenuScene 30"), "ok");

    // Until the period ends, nothing is taken.
    const int64_t adaBefore = coins(ada);
    const int64_t brunoBefore = coins(bruno);
    ASSERT_EQ(ada("wait 31"), "ok");
    EXPECT_EQ(coins(ada), adaBefore);

    server.moveClock(3600);
    claim(ada, "You have placed No. " + std::to_string(adaPlace) + " in");
    const int64_t adaPaid = adaBefore + prizeOf(adaPlace);
    EXPECT_EQ(coins(ada), adaPaid);
    // The prize taken at the machine leads back to the main menu.
    ASSERT_EQ(ada("until MainMenuScene 30"), "ok");
    claim(bruno, "You have placed No. " + std::to_string(brunoPlace) + " in");
    EXPECT_EQ(coins(bruno), brunoBefore + prizeOf(brunoPlace));

    // Later checks, and a new start, pay nothing more; the history keeps the result.
    ASSERT_EQ(ada("wait 31"), "ok");
    EXPECT_EQ(coins(ada), adaPaid);
    ada.quit();
    Game again(folder.path() / "ada", server.address, folder.path() / "ada.log");
    ASSERT_EQ(again("until MainMenuScene 30"), "ok");
    ASSERT_EQ(again("wait 31"), "ok");
    EXPECT_EQ(coins(again), adaPaid);
    EXPECT_EQ(again("tree").find("TournamentCongratsView"), std::string::npos);
    // The sign-up offer of the second start, over the social connect popup of the process's
    // first main menu.
    ASSERT_EQ(again("tap close"), "ok");
    ASSERT_EQ(again("wait 0.5"), "ok");
    ASSERT_EQ(again("tap close"), "ok");
    ASSERT_EQ(again("wait 0.5"), "ok");
    ASSERT_EQ(again("tap tournament"), "ok");
    ASSERT_EQ(again("wait 1"), "ok");
    ASSERT_EQ(again("tap tab_history"), "ok");
    // The prizes are whole thousands.
    const std::string prizeText = "$" + std::to_string(prizeOf(adaPlace) / 1000) + ",000";
    EXPECT_NE(again("tree").find(prizeText), std::string::npos);
}

// A row whose period the backend never told takes no fee: without the server the rows learn
// nothing, and a tap on one opens no entry prompt.
TEST_F(TournamentPrize, NoFeeIsTakenForAPeriodTheServerNeverTold) {
    ASSERT_NE(server.pid, 0);
    Game ada(folder.path() / "ada", server.address, folder.path() / "ada.log");
    ASSERT_EQ(ada("set WheelBonusTime 2000000000"), "ok");
    ASSERT_EQ(ada("until MainMenuScene 30"), "ok");
    ASSERT_EQ(ada("wait 1.5"), "ok");
    ASSERT_EQ(ada("tap close"), "ok");
    ASSERT_EQ(ada("wait 0.5"), "ok");
    server.stop();
    ASSERT_EQ(ada("tap tournament"), "ok");
    ASSERT_EQ(ada("wait 2"), "ok");
    ASSERT_EQ(ada(std::string("tap ") + kTournament), "ok");
    ASSERT_EQ(ada("wait 1"), "ok");
    const std::string tree = ada("tree");
    EXPECT_EQ(tree.find("Entrance fee is:"), std::string::npos) << tree;
    EXPECT_EQ(ada("tap action"), "error no visible widget named action");
    EXPECT_EQ(coins(ada), 20000);
}

// The side bar, shown and open, hides the machine's line buttons that stand behind it from top to
// bottom: no end of one shows above or below the bar.
TEST_F(TournamentPrize, TheSideBarHidesTheLineButtonsBehindIt) {
    ASSERT_NE(server.pid, 0);
    Game ada(folder.path() / "ada", server.address, folder.path() / "ada.log");
    enter(ada);
    const auto box = [](const rapidjson::Value& node) {
        const rapidjson::Value& b = node["box"];
        return std::array<double, 4>{b[0].GetDouble(), b[1].GetDouble(), b[0].GetDouble() + b[2].GetDouble(),
                                     b[1].GetDouble() + b[3].GetDouble()};
    };
    for (const char* button : {"open", "expand"}) {
        SCOPED_TRACE(button);
        ASSERT_EQ(ada(std::string("tap ") + button), "ok");
        ASSERT_EQ(ada("wait 1"), "ok");
        const std::string tree = ada("tree");
        ASSERT_EQ(tree.rfind("ok [", 0), 0u) << tree;
        rapidjson::Document nodes;
        nodes.Parse(tree.c_str() + 3);
        ASSERT_TRUE(nodes.IsArray());
        std::array<double, 4> bar{};
        for (const auto& node : nodes.GetArray()) {
            if (std::string(node["class"].GetString()) == "TournamentSideBar") {
                bar = box(node);
            }
        }
        ASSERT_GT(bar[2], bar[0]);
        int behind = 0;
        for (const auto& node : nodes.GetArray()) {
            const auto line = box(node);
            if (std::string(node["name"].GetString()) != "lines_selector" || line[2] <= bar[0] ||
                line[0] >= bar[2]) {
                continue;
            }
            ++behind;
            EXPECT_GE(line[1], bar[1]) << "a line button shows below the bar at x " << line[0];
            EXPECT_LE(line[3], bar[3]) << "a line button shows above the bar at x " << line[0];
        }
        EXPECT_GT(behind, 0);
    }
}

} // namespace
