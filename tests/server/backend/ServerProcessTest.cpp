// The shipped casino-server program: acknowledged saves survive SIGKILL, and neither the
// database nor the log holds a password or a ticket.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace backend::test {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Starts casino-server on that address, its standard error appended to the log, and reads its
// first line: the announcement once it listens, or nothing when it exits first. The process id of
// a server that listens; 0 for one that exited, whose wait status is then in status.
pid_t startServer(const std::string& address, const std::filesystem::path& dataDir,
                  const std::filesystem::path& log, int& status) {
    const pid_t pid =
        spawnListening({CASINO_SERVER_PATH, "--listen", address, "--data", dataDir.string()}, log, &status);
    return pid > 0 ? pid : 0;
}

// casino-server on its own loopback address, its log in a file.
class ServerProcess {
public:
    ServerProcess(const std::filesystem::path& dataDir, const std::filesystem::path& log) {
        // A parallel test may hold the port on a random address; another address is tried then.
        for (int attempt = 0; attempt < 10 && pid_ == 0; ++attempt) {
            address_ = freeLoopbackAddress();
            start(dataDir, log);
        }
    }
    ~ServerProcess() {
        if (pid_ != 0) {
            kill(SIGKILL);
        }
    }

    bool running() const { return pid_ != 0; }
    const std::string& address() const { return address_; }

    void kill(int signal) {
        ::kill(pid_, signal);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }

    Reply call(const std::string& operation, const std::string& body, const std::string& ticket = {}) {
        return post(address_, BackendServer::defaultPort, "/backend/" + operation, body, ticket);
    }

private:
    void start(const std::filesystem::path& dataDir, const std::filesystem::path& log) {
        // The program exits when it cannot bind.
        int status = 0;
        pid_ = startServer(address_, dataDir, log, status);
    }

    std::string address_;
    pid_t pid_ = 0;
};

// Runs casino-server until it exits by itself and gives its wait status, or -1 when it started to
// listen after all (it is stopped then).
int runUntilExit(const std::filesystem::path& dataDir, const std::filesystem::path& log) {
    int status = 0;
    if (const pid_t pid = startServer(freeLoopbackAddress(), dataDir, log, status); pid != 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return status;
}

TEST(BackendServerProcess, ADamagedDatabaseStopsTheServerNamingTheFileAndStaysAsItWas) {
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto log = dir.path() / "server.log";
    // A real database to damage: the server made it and closed it.
    {
        ServerProcess server(data, log);
        ASSERT_TRUE(server.running());
        ASSERT_EQ(
            server.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"phone","CreateAccount":true})")
                .status,
            200);
        server.kill(SIGTERM);
    }
    const std::string healthy = readFile(data / "backend.sqlite");
    ASSERT_GT(healthy.size(), 8192u);
    std::string pagesGarbled = healthy;
    std::fill(pagesGarbled.begin() + 4096, pagesGarbled.end(), '\x5a');

    struct Case {
        const char* file;
        std::string bytes;
    };
    int runs = 0;
    for (const Case& damaged :
         {Case{"backend.sqlite", "this is a text file, not a database\n"},
          Case{"backend.sqlite", pagesGarbled}, Case{"users.sqlite", std::string(5000, '\x01')}}) {
        SCOPED_TRACE(damaged.file);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const auto file = data / damaged.file;
        std::ofstream(file, std::ios::binary) << damaged.bytes;
        const auto caseLog = dir.path() / ("refused-" + std::to_string(++runs) + ".log");
        const int status = runUntilExit(data, caseLog);
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_NE(WEXITSTATUS(status), 0);
        EXPECT_NE(readFile(caseLog).find("the database " + file.string() + " cannot be used"),
                  std::string::npos)
            << readFile(caseLog);
        EXPECT_EQ(readFile(file), damaged.bytes);
    }
}

TEST(BackendServerProcess, AcknowledgedSavesSurviveSigkillAndNoSecretIsKept) {
    TempDir dir;
    const auto data = dir.path() / "data";
    const auto log = dir.path() / "server.log";
    const std::string password = "Unique-Pass-7731";
    std::string ticket;
    std::string emailTicket;
    {
        ServerProcess server(data, log);
        ASSERT_TRUE(server.running());
        const Reply login =
            server.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"phone","CreateAccount":true})");
        ticket = login.text("Ticket");
        ASSERT_EQ(server
                      .call("AddUsernamePassword",
                            R"({"Email":"k@example.com","Password":")" + password + R"(","Username":"kay"})",
                            ticket)
                      .status,
                  200);
        emailTicket = server
                          .call("LoginWithEmailAddress", R"({"Email":"k@example.com","Password":")" +
                                                             password + R"(","TitleId":"B7A3"})")
                          .text("Ticket");
        ASSERT_FALSE(emailTicket.empty());
        ASSERT_EQ(
            server.call("UpdateUserData", R"({"Data":{"progress":"saved-before-the-kill"}})", ticket).status,
            200);
        ASSERT_EQ(server.call("SubtractUserVirtualCurrency", R"({"VirtualCurrency":"GM","Amount":3})", ticket)
                      .status,
                  200);
        server.kill(SIGKILL);
    }

    std::string stored;
    for (const auto& file : std::filesystem::directory_iterator(data)) {
        stored += readFile(file.path());
    }
    const std::string logged = readFile(log);
    EXPECT_NE(logged.find("UpdateUserData 200"), std::string::npos);
    for (const std::string& secret : {password, ticket, emailTicket}) {
        EXPECT_EQ(stored.find(secret), std::string::npos) << "stored: " << secret;
        EXPECT_EQ(logged.find(secret), std::string::npos) << "logged: " << secret;
    }

    ServerProcess again(data, log);
    ASSERT_TRUE(again.running());
    const Reply login = again.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"phone"})");
    const auto& payload = login.json["InfoResultPayload"];
    EXPECT_STREQ(payload["UserData"]["progress"]["Value"].GetString(), "saved-before-the-kill");
    EXPECT_EQ(payload["UserDataVersion"].GetUint(), 1u);
    EXPECT_EQ(payload["UserVirtualCurrency"]["GM"].GetInt(), 7);
    // Tickets survive a restart too.
    EXPECT_EQ(again.call("GetTime", "{}", ticket).status, 200);
    EXPECT_EQ(again
                  .call("LoginWithEmailAddress",
                        R"({"Email":"k@example.com","Password":")" + password + R"(","TitleId":"B7A3"})")
                  .status,
              200);
}

} // namespace
} // namespace backend::test
