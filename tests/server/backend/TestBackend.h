#pragma once
// A real backend server on a free loopback address, with a system clock the test holds still
// and moves, and a client that speaks its HTTP form.

#include "server/backend/BackendServer.h"

#include <rapidjson/document.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace backend::test {

struct Reply {
    int status = 0;
    std::string body;
    rapidjson::Document json;
    int code() const;
    std::string text(const char* member) const;
};

struct Player {
    std::string id;
    std::string ticket;
};

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Starts the program (args[0]) with its standard error appended to the log, and waits for the line
// it prints once it listens: its process id, or -1 when it exited instead, its wait status then in
// *exitStatus when one is given.
pid_t spawnListening(std::vector<std::string> args, const std::filesystem::path& log,
                     int* exitStatus = nullptr);

// A loopback address 127.x.y.z that other tests are unlikely to use at the same time.
std::string freeLoopbackAddress();

// A TCP connection to the address and port from the given local address, as a client elsewhere
// would have; -1 when none is had.
int connectFrom(const std::string& source, const std::string& address, int port);

// Posts to a server and parses the answer; status 0 when nothing answered.
Reply post(const std::string& address, int port, const std::string& path, const std::string& body,
           const std::string& ticket = {}, const std::string& idempotencyKey = {});

class TestBackend {
public:
    // The system clock starts where every period (hour, day, week, 30 days) begins, so that
    // versions and ends are easy to reason about.
    static constexpr int64_t startTime = 1'796'256'000;

    explicit TestBackend(BackendSettings settings = {});
    ~TestBackend();

    Reply call(const std::string& operation, const std::string& body, const std::string& ticket = {});
    Reply call(const std::string& operation, const std::string& body, const Player& player) {
        return call(operation, body, player.ticket);
    }
    // With the header Idempotency-Key; the ticket may be empty (a login).
    Reply callWithKey(const std::string& operation, const std::string& body, const std::string& ticket,
                      const std::string& key);

    // Logs in by device id, creating the account.
    Player loginDevice(const std::string& device);
    // Logs in as a demo user of the social stand-in.
    Player loginSocial(const std::string& userId);
    // A token for the demo user, with the secret that the first login here got for him.
    std::string socialToken(const std::string& userId);

    // Moves the clock of ticket expiry (the system clock).
    void advanceSystemClock(int64_t seconds) { systemNow_->fetch_add(seconds); }
    int64_t systemNow() const { return systemNow_->load(); }
    // Moves the game clock through the test operation.
    void setClockOffset(int64_t seconds);

    const std::filesystem::path& dataDir() const { return dir_.path(); }
    BackendServer& server() { return *server_; }
    const std::string& address() const { return address_; }
    std::string url() const { return "http://" + address_ + ":" + std::to_string(server_->port()); }

private:
    TempDir dir_;
    std::map<std::string, std::string> socialSecrets_;
    std::shared_ptr<std::atomic<int64_t>> systemNow_;
    std::string address_;
    std::unique_ptr<BackendServer> server_;
};

} // namespace backend::test
