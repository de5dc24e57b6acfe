#pragma once
// The shipped programs, run together by a test: casino-server on a loopback address of its own,
// and any number of casino-drive games against it, each on its own data folder.
//
//     systemtest::TempFolder folder;
//     systemtest::ServerProcess server(folder.path() / "server");
//     ASSERT_TRUE(server.start());
//     auto alice = systemtest::startGame(server.address(), folder.path() / "alice");
//     EXPECT_EQ(alice->ask("until MainMenuScene 30"), "ok");
//     EXPECT_EQ(alice->ask("get UserCoins"), "ok 20000");
//     server.kill9();          // as a crash: nothing is flushed
//     ASSERT_TRUE(server.start());   // again on the same address and data
//
// A game started while no server listens at its address keeps trying that address (through its
// "Try Again" alert), so a test may start the game first and the server later. The games' logs
// and the server's log go to files in the folders given, for tests that read them.

#include "tests/drive/DriveProcess.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace systemtest {

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A loopback address of the 127.x.y.z range on whose service ports nothing listens now.
std::string freeLoopbackAddress();

// The port on which casino-server answers HTTP at its address.
inline constexpr int kHttpPort = 12347;

class ServerProcess {
public:
    // The server keeps its databases in dataDir and writes its log to dataDir/../server.log (the
    // folder is made when needed). An empty address picks a free one at the first start.
    explicit ServerProcess(std::filesystem::path dataDir, std::string address = {}, bool testClock = false);
    // Stops the server if it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the program and waits until it listens; false when it could not bind or exited.
    // Starting again after stop() or kill9() uses the same address and data.
    bool start();
    // SIGTERM, as an orderly shutdown, and waits for the exit.
    void stop();
    // SIGKILL: the process ends at once, as in a crash or a power cut.
    void kill9();

    // Further options for the program from the next start on ("--login-delay", "20").
    void setArguments(std::vector<std::string> arguments) { extraArguments = std::move(arguments); }

    bool running() const { return pid > 0; }
    pid_t processId() const { return pid; }
    const std::string& address() const { return address_; }
    std::filesystem::path logFile() const;

private:
    void end(int signal);

    std::filesystem::path dataDir;
    std::string address_;
    bool testClock;
    std::vector<std::string> extraArguments;
    pid_t pid = -1;
};

// casino-fault-proxy between the games and a server: the games are given its address, and it
// spoils the answers its faults name ("cut:SubtractUserVirtualCurrency:1"; see FaultProxy.cpp).
// It writes a line for each request to its log.
class ProxyProcess {
public:
    ProxyProcess(std::string serverAddress, std::filesystem::path log);
    ~ProxyProcess();
    ProxyProcess(const ProxyProcess&) = delete;
    ProxyProcess& operator=(const ProxyProcess&) = delete;

    // Starts with these faults, on a free address the first time and on the same one after;
    // a proxy that runs is stopped first, and its counts start again.
    bool start(const std::vector<std::string>& faults = {});
    void stop();
    const std::string& address() const { return address_; }

private:
    std::string serverAddress;
    std::filesystem::path log;
    std::string address_;
    pid_t pid = -1;
};

// casino-drive on that data folder against the server at that address, with further driver
// options if wanted ("--frame", "1024x768"). Its log goes to dataDir/../<folder name>.log.
std::unique_ptr<drive::DriveProcess> startGame(const std::string& address,
                                               const std::filesystem::path& dataDir,
                                               const std::vector<std::string>& options = {});

// The whole text of a file, empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

} // namespace systemtest
