// Two players on their own devices enter the same tournament against one server, score, the
// server's clock passes the period's end, and each is paid the prize of his place, once.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
                         "--test-clock"},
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
    ~Server() {
        if (pid != 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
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
        ASSERT_EQ(game("until MainMenuScene 30"), "ok");
        EXPECT_EQ(game("get UserCoins"), "ok 19000");
    }

    // Stands in for the slot machine's reports: the points go onto the player's account.
    void score(const Game& game, int points) const {
        const Reply login =
            server.call("LoginWithAndroidDeviceID",
                        R"({"AndroidDeviceId":")" + game.deviceId() + R"(","CreateAccount":false})");
        ASSERT_EQ(login.status, 200);
        const Reply update = server.call("UpdatePlayerStatistics",
                                         R"({"Statistics":[{"StatisticName":")" + std::string(kTournament) +
                                             R"(","Value":)" + std::to_string(points) + "}]}",
                                         login.text("Ticket"));
        ASSERT_EQ(update.status, 200);
    }

    // The main menu checks entered tournaments every 30 s; the popup then stands on it.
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
    score(ada, 500);
    score(bruno, 300);
    // Until the period ends, nothing is taken.
    ASSERT_EQ(ada("wait 31"), "ok");
    EXPECT_EQ(ada("get UserCoins"), "ok 19000");

    server.moveClock(3600);
    claim(ada, "You have placed No. 1 in");
    EXPECT_EQ(ada("get UserCoins"), "ok 24000");
    claim(bruno, "You have placed No. 2 in");
    EXPECT_EQ(bruno("get UserCoins"), "ok 22000");

    // Later checks, and a new start, pay nothing more; the history keeps the result.
    ASSERT_EQ(ada("wait 31"), "ok");
    EXPECT_EQ(ada("get UserCoins"), "ok 24000");
    ada.quit();
    Game again(folder.path() / "ada", server.address, folder.path() / "ada.log");
    ASSERT_EQ(again("until MainMenuScene 30"), "ok");
    ASSERT_EQ(again("wait 31"), "ok");
    EXPECT_EQ(again("get UserCoins"), "ok 24000");
    EXPECT_EQ(again("tree").find("TournamentCongratsView"), std::string::npos);
    // The social connect popup of the process's first main menu.
    ASSERT_EQ(again("tap close"), "ok");
    ASSERT_EQ(again("wait 0.5"), "ok");
    ASSERT_EQ(again("tap tournament"), "ok");
    ASSERT_EQ(again("wait 1"), "ok");
    ASSERT_EQ(again("tap tab_history"), "ok");
    EXPECT_NE(again("tree").find("$5,000"), std::string::npos);
}

} // namespace
