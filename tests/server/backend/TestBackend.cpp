/*
 * Runs a BackendServer inside the test process and talks to it over HTTP, so requests pass through
 * the real transport. The constructor starts the server on port 0, and the helpers ask port() for
 * the real one. Requests go through post(), which makes a new client each time and turns the
 * answer into a Reply. A login's Reply becomes a Player, whose ticket later calls carry.
 * spawnListening() stands apart: it starts a program as a child process.
 */
#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

extern char** environ;

namespace backend::test {

int Reply::code() const {
    // HasMember comes first because RapidJSON asserts when [] names an absent member. A reply that
    // nobody answered has a null document and so gives 0.
    return json.IsObject() && json.HasMember("code") && json["code"].IsInt() ? json["code"].GetInt() : 0;
}

std::string Reply::text(const char* member) const {
    return json.IsObject() && json.HasMember(member) && json[member].IsString() ? json[member].GetString()
                                                                                : "";
}

TempDir::TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("backend-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code form reports a failure without throwing; an exception leaving a destructor
    // would end the test program.
    std::filesystem::remove_all(path_, ignored);
}

std::string freeLoopbackAddress() {
    std::random_device random;
    std::uniform_int_distribution<int> byte(1, 254);
    return "127." + std::to_string(byte(random)) + "." + std::to_string(byte(random)) + "." +
           std::to_string(byte(random));
}

int connectFrom(const std::string& source, const std::string& address, int port) {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &local.sin_addr);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &remote.sin_addr);
    // The source port stays 0, so bind lets the system pick one. Binding must come before connect,
    // which would otherwise choose the source address itself. The caller closes the returned
    // descriptor.
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        connect(descriptor, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

Reply post(const std::string& address, int port, const std::string& path, const std::string& body,
           const std::string& ticket, const std::string& idempotencyKey) {
    httplib::Client client(address, port);
    client.set_read_timeout(30, 0);
    httplib::Headers headers;
    if (!ticket.empty()) {
        headers.emplace("Authorization", "Bearer " + ticket);
    }
    if (!idempotencyKey.empty()) {
        headers.emplace("Idempotency-Key", idempotencyKey);
    }
    Reply reply;
    const auto result = client.Post(path.c_str(), headers, body, "application/json");
    // False only when no HTTP answer came; a 401 or 404 goes on and fills the reply.
    if (!result) {
        return reply;
    }
    reply.status = result->status;
    reply.body = result->body;
    reply.json.Parse(result->body.c_str());
    return reply;
}

TestBackend::TestBackend(BackendSettings settings)
    : systemNow_(std::make_shared<std::atomic<int64_t>>(startTime)) {
    // A random address may already be taken by a parallel test; another one is tried then.
    for (int attempt = 0; attempt < 20 && !server_; ++attempt) {
        // The lambda holds its own share of the counter, so advanceSystemClock() changes what this
        // server reads as now. The true enables /test/clock, which setClockOffset() needs.
        auto server = std::make_unique<BackendServer>(
            BackendOptions{dir_.path(), true, settings, [now = systemNow_] { return now->load(); }});
        address_ = freeLoopbackAddress();
        if (server->start(address_, 0)) {
            server_ = std::move(server);
        }
    }
    if (!server_) {
        throw std::runtime_error("no loopback address could be bound");
    }
}

TestBackend::~TestBackend() {
    // The constructor throws when it has no server, so server_ is set here. The members then die
    // in reverse order, the server before the folder with its data.
    server_->stop();
}

Reply TestBackend::call(const std::string& operation, const std::string& body, const std::string& ticket) {
    return post(address_, server_->port(), "/backend/" + operation, body, ticket);
}

Reply TestBackend::callWithKey(const std::string& operation, const std::string& body,
                               const std::string& ticket, const std::string& key) {
    return post(address_, server_->port(), "/backend/" + operation, body, ticket, key);
}

Player TestBackend::loginDevice(const std::string& device) {
    const Reply reply =
        call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":")" + device + R"(","CreateAccount":true})");
    EXPECT_EQ(reply.status, 200);
    return {reply.text("PlayFabId"), reply.text("Ticket")};
}

std::string TestBackend::socialToken(const std::string& userId) {
    // The map makes an empty secret on a user's first login, and the reference lets the one in the
    // reply be stored for the next. A reply without a secret leaves the old one.
    std::string& secret = socialSecrets_[userId];
    const Reply reply = post(address_, server_->port(), "/social/login",
                             R"({"UserId":")" + userId + R"(","Secret":")" + secret + R"("})");
    EXPECT_EQ(reply.status, 200);
    if (!reply.text("Secret").empty()) {
        secret = reply.text("Secret");
    }
    return reply.text("AccessToken");
}

Player TestBackend::loginSocial(const std::string& userId) {
    const Reply reply =
        call("LoginWithFacebook", R"({"AccessToken":")" + socialToken(userId) + R"(","CreateAccount":true})");
    EXPECT_EQ(reply.status, 200);
    return {reply.text("PlayFabId"), reply.text("Ticket")};
}

void TestBackend::setClockOffset(int64_t seconds) {
    const Reply reply =
        post(address_, server_->port(), "/test/clock", R"({"Offset":)" + std::to_string(seconds) + "}");
    ASSERT_EQ(reply.status, 200);
}

pid_t spawnListening(std::vector<std::string> args, const std::filesystem::path& log, int* exitStatus) {
    int out[2];
    // O_CLOEXEC closes both pipe ends in the child, except for the copy that dup2 puts at its
    // standard output.
    if (pipe2(out, O_CLOEXEC) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end still open, the read loop below would never see the end of
    // output from a child that exits silently.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    // The program announces its address once it listens, or exits when it cannot bind.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    close(out[0]);
    if (line.find("listening") != std::string::npos) {
        return child;
    }
    int status = 0;
    // Blocks until the child exits, so a first line without "listening" must come from a program
    // that then ends by itself.
    waitpid(child, &status, 0);
    if (exitStatus) {
        *exitStatus = status;
    }
    return -1;
}

} // namespace backend::test
