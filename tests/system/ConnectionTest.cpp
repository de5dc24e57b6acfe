// A game whose server is down, silent or answering garbage: the loading screen offers "Try Again"
// and loses nothing, and once the real server listens at that address a tap logs in.

#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace systemtest {
namespace {

constexpr const char* kAlertText =
    "Can't connect to game server. Check you Internet connection and try again.";
constexpr int kPollMilliseconds = 50;

enum class Fault { Down, Silent, NotHttp, NotJson };

// Something other than the backend on the backend's port: it takes connections and then says
// nothing, or answers what no backend would.
class FaultyServer {
public:
    FaultyServer(const std::string& address, Fault fault)
        : fault(fault) {
        if (fault == Fault::Down) {
            return;
        }
        listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in where{};
        where.sin_family = AF_INET;
        where.sin_port = htons(kHttpPort);
        inet_pton(AF_INET, address.c_str(), &where.sin_addr);
        listening = bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0 &&
                    listen(listener, 16) == 0;
        worker = std::thread([this] { serve(); });
    }

    ~FaultyServer() { close(); }

    bool ready() const { return fault == Fault::Down || listening; }

    // Stops answering and frees the port; connections it kept silent are closed.
    void close() {
        stopping = true;
        if (worker.joinable()) {
            worker.join();
        }
        for (int connection : connections) {
            ::close(connection);
        }
        connections.clear();
        if (listener >= 0) {
            ::close(listener);
            listener = -1;
        }
    }

private:
    void serve() {
        while (!stopping) {
            pollfd waiting{listener, POLLIN, 0};
            if (poll(&waiting, 1, kPollMilliseconds) <= 0) {
                continue;
            }
            const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            if (fault == Fault::Silent) {
                connections.push_back(connection);
                continue;
            }
            char request[4096];
            (void)!read(connection, request, sizeof request);
            const std::string answer =
                fault == Fault::NotHttp
                    ? std::string("\x16\x03\x01 hello, this is not the backend\r\n\r\n")
                    : std::string(
                          "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 14\r\n"
                          "Connection: close\r\n\r\n<html>oops</h");
            (void)!write(connection, answer.data(), answer.size());
            // Reset rather than close, so that no connection of ours lingers on the port that
            // the real server takes next.
            const linger reset{1, 0};
            setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(connection);
        }
    }

    Fault fault;
    int listener = -1;
    bool listening = false;
    std::atomic<bool> stopping{false};
    std::vector<int> connections;
    std::thread worker;
};

struct FaultCase {
    const char* name;
    Fault fault;
};

class ServerFault : public testing::TestWithParam<FaultCase> {};

TEST_P(ServerFault, TryAgainLosesNothingAndLogsInOnceTheServerIsBack) {
    TempFolder folder;
    const std::string address = freeLoopbackAddress();
    FaultyServer faulty(address, GetParam().fault);
    ASSERT_TRUE(faulty.ready());

    auto game = startGame(address, folder.path() / "player");
    // A player with progress of their own, as after playing offline.
    ASSERT_EQ(game->ask("set UserCoins 31337"), "ok");
    ASSERT_EQ(game->ask("set UserExperience 250"), "ok");
    ASSERT_EQ(game->ask("until MessageAlert 30"), "ok");
    const std::string tree = game->ask("tree");
    EXPECT_NE(tree.find(kAlertText), std::string::npos);
    EXPECT_NE(tree.find("Try Again"), std::string::npos);
    EXPECT_EQ(tree.find("MainMenuScene"), std::string::npos);
    EXPECT_EQ(game->ask("get UserCoins"), "ok 31337");

    // Trying again while the fault lasts shows another alert and still loses nothing.
    ASSERT_EQ(game->ask("tap action"), "ok");
    ASSERT_EQ(game->ask("wait 1"), "ok");
    ASSERT_EQ(game->ask("until MessageAlert 30"), "ok");
    EXPECT_EQ(game->ask("get UserCoins"), "ok 31337");

    faulty.close();
    ServerProcess server(folder.path() / "server", address);
    ASSERT_TRUE(server.start()) << readFile(server.logFile());
    ASSERT_EQ(game->ask("tap action"), "ok");
    ASSERT_EQ(game->ask("until MainMenuScene 30"), "ok");
    // A new account keeps the progress of a device that already has some.
    EXPECT_EQ(game->ask("get UserCoins"), "ok 31337");
    EXPECT_EQ(game->ask("get UserExperience"), "ok 250");
    EXPECT_NE(game->ask("get PlayfabID"), "ok");
    EXPECT_EQ(game->finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, ServerFault,
                         testing::Values(FaultCase{"Down", Fault::Down}, FaultCase{"Silent", Fault::Silent},
                                         FaultCase{"NotHttp", Fault::NotHttp},
                                         FaultCase{"NotJson", Fault::NotJson}),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace systemtest
