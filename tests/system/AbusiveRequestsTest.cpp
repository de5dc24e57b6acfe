// casino-server against clients that lie, each from a loopback address of its own: bodies and
// frames nested past any stack, texts that are not UTF-8, connections that trickle half a request,
// password guesses, a statistics request of half a million names and a crowd of sign-ups. The
// server stays up, no balance moves, and an honest player on another address is served as usual.

#include "realtime/Login.h"
#include "tests/server/backend/TestBackend.h"
#include "tests/server/rooms/RawClient.h"
#include "tests/server/users/Registration.h"
#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace systemtest {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kRoomPort = 12346;
// The keys the server has without a settings file.
constexpr const char* kApiKey = "b8b1ea873dd3d9905345023c907d9a95";
// Far more than any answer takes; only a hung server reaches it.
constexpr auto kPatience = std::chrono::seconds(30);
// What an honest player's request may take while the attack runs: the faults it guards against
// held him for as long as the attack lasted.
constexpr auto kUsualTime = std::chrono::seconds(2);

using backend::test::connectFrom;

bool sendAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// Reads what arrives within the time; false when the peer closed (or reset) the connection.
bool readSome(int descriptor, std::string& into, std::chrono::milliseconds within) {
    pollfd one{descriptor, POLLIN, 0};
    if (poll(&one, 1, static_cast<int>(within.count())) <= 0) {
        return true;
    }
    std::array<char, 65536> chunk{};
    const ssize_t got = recv(descriptor, chunk.data(), chunk.size(), 0);
    if (got <= 0) {
        return false;
    }
    into.append(chunk.data(), static_cast<size_t>(got));
    return true;
}

struct HttpAnswer {
    int status = 0;
    std::string body;
    rapidjson::Document json;

    std::string text(const char* name) const {
        return json.IsObject() && json.HasMember(name) && json[name].IsString() ? json[name].GetString() : "";
    }
    int64_t number(const char* name) const {
        return json.IsObject() && json.HasMember(name) && json[name].IsInt64() ? json[name].GetInt64() : -1;
    }
};

// Sends the request as it stands and reads the answer until the server closes the connection.
HttpAnswer exchange(const std::string& source, const std::string& address, const std::string& request) {
    HttpAnswer answer;
    const int descriptor = connectFrom(source, address, kHttpPort);
    if (descriptor < 0) {
        return answer;
    }
    std::string received;
    const auto deadline = Clock::now() + kPatience;
    if (sendAll(descriptor, request)) {
        while (Clock::now() < deadline && readSome(descriptor, received, std::chrono::milliseconds(100))) {
        }
    }
    close(descriptor);
    if (received.rfind("HTTP/1.1 ", 0) == 0) {
        answer.status = std::atoi(received.c_str() + 9);
    }
    const auto start = received.find("\r\n\r\n");
    if (start != std::string::npos) {
        answer.body = received.substr(start + 4);
        answer.json.Parse(answer.body.c_str());
    }
    return answer;
}

// A POST with the given further header lines, each ending in CRLF.
HttpAnswer post(const std::string& source, const std::string& address, const std::string& path,
                const std::string& body, const std::string& ticket = {}, const std::string& headers = {}) {
    std::string request = "POST " + path + " HTTP/1.1\r\nHost: " + address +
                          "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                          std::to_string(body.size()) + "\r\n" + headers;
    if (!ticket.empty()) {
        request += "Authorization: Bearer " + ticket + "\r\n";
    }
    return exchange(source, address, request + "\r\n" + body);
}

// A player of the game: a device login, its ticket, and his balance as the server holds it.
struct Player {
    std::string source;
    std::string device;
    std::string ticket;

    HttpAnswer login(const std::string& address) {
        HttpAnswer answer = post(source, address, "/backend/LoginWithAndroidDeviceID",
                                 R"({"AndroidDeviceId":")" + device + R"(","CreateAccount":true})");
        ticket = answer.text("Ticket");
        return answer;
    }
    // "VC <coins> GM <gems>" as the server holds them.
    std::string coins(const std::string& address) {
        const HttpAnswer answer = login(address);
        const auto& payload = answer.json["InfoResultPayload"]["UserVirtualCurrency"];
        return "VC " + std::to_string(payload["VC"].GetInt64()) + " GM " +
               std::to_string(payload["GM"].GetInt64());
    }
    // An everyday request; its time is what the player waits.
    std::chrono::milliseconds timeOfGetTime(const std::string& address) {
        const auto sent = Clock::now();
        EXPECT_EQ(post(source, address, "/backend/GetTime", "{}", ticket).status, 200);
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
    }
};

// The room service's request frame.
std::string frame(unsigned char code, const std::string& payload) {
    std::string bytes{'\0', static_cast<char>(code), 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    for (const int shift : {24, 16, 8, 0}) {
        bytes.push_back(static_cast<char>(payload.size() >> shift));
    }
    return bytes + payload;
}

// The result of the response to that request code; -1 when the connection ends first.
int roomResult(int descriptor, unsigned char code, std::string* payload = nullptr) {
    std::string pending;
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline) {
        while (pending.size() >= 8) {
            const size_t header = pending[0] == 1 ? 9 : 8;
            if (pending.size() < header) {
                break;
            }
            const auto* length = reinterpret_cast<const unsigned char*>(pending.data() + header - 4);
            const size_t size =
                (size_t{length[0]} << 24) | (size_t{length[1]} << 16) | (size_t{length[2]} << 8) | length[3];
            if (pending.size() < header + size) {
                break;
            }
            const bool wanted = pending[0] == 1 && static_cast<unsigned char>(pending[1]) == code;
            const int result = static_cast<unsigned char>(pending[2]);
            if (wanted && payload) {
                *payload = pending.substr(header, size);
            }
            pending.erase(0, header + size);
            if (wanted) {
                return result;
            }
        }
        if (!readSome(descriptor, pending, std::chrono::milliseconds(100))) {
            return -1;
        }
    }
    return -1;
}

bool stillRunning(const ServerProcess& server) {
    int status = 0;
    return server.running() && waitpid(server.processId(), &status, WNOHANG) == 0;
}

// The most memory the process has held, in MiB, from the kernel's record of it.
int64_t peakMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atoll(line.c_str() + 6) / 1024;
        }
    }
    return -1;
}

std::string emailLogin(const std::string& email, const std::string& password) {
    return R"({"Email":")" + email + R"(","Password":")" + password + R"(","TitleId":"B7A3"})";
}

// The room key of a name registered from the given address. A sign-up costs the server a password
// hash, a good part of an address's share of its time: a test that registers dozens as its setting
// does so from as many addresses, as that many players would.
std::string roomKeyFrom(const std::string& source, const std::string& address, const std::string& name) {
    return post(source, address, "/users/CreateUser",
                R"({"userName":")" + name + R"(","email":")" + name + R"(","password":"123456"})")
        .text("roomKey");
}

TEST(AbusiveRequests, DeepAndMalformedBodiesAndFramesAreRefusedByEveryService) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    const std::string stranger = "127.61.0.1";
    Player honest{"127.61.0.2", "honest-phone", {}};
    const std::string coins = honest.coins(address);
    ASSERT_EQ(coins, "VC 20000 GM 10");

    const std::string deep(120000, '[');
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        std::string ticket;
    };
    const Case backendCases[] = {
        {"deep login", "/backend/LoginWithAndroidDeviceID", deep, {}},
        {"deep save", "/backend/UpdateUserData", deep, honest.ticket},
        {"deep inside a save", "/backend/UpdateUserData",
         R"({"Data":{"progress":)" + std::string(5000, '[') + "}}", honest.ticket},
        {"deep cloud script argument", "/backend/ExecuteCloudScript",
         R"({"FunctionName":"updatePlayerStats","FunctionParameter":")" + std::string(1000, '[') + "\"}",
         honest.ticket},
        {"deep social login", "/social/login", deep, {}},
        {"escaped lone surrogate", "/backend/UpdateUserTitleDisplayName", R"({"DisplayName":"x\udc00"})",
         honest.ticket},
    };
    for (const Case& c : backendCases) {
        const HttpAnswer answer = post(stranger, address, c.path, c.body, c.ticket);
        EXPECT_EQ(answer.status, 400) << c.name;
        EXPECT_EQ(answer.number("code"), 1000) << c.name;
    }
    const Case userCases[] = {
        {"deep sign-up", "/users/CreateUser", deep, {}},
        {"name not UTF-8",
         "/users/CreateUser",
         "{\"userName\":\"\xC3\x28\",\"password\":\"p\",\"email\":\"e\"}",
         {}},
        {"escaped lone surrogate",
         "/users/CreateUser",
         R"({"userName":"\ud800","password":"p","email":"e"})",
         {}},
        {"encoded surrogate",
         "/users/CreateUser",
         "{\"userName\":\"\xED\xB0\x80\",\"password\":\"p\",\"email\":\"e\"}",
         {}},
        {"deep file lookup", "/users/GetFileByUser", deep, {}},
    };
    for (const Case& c : userCases) {
        const HttpAnswer answer = post(stranger, address, c.path, c.body);
        EXPECT_EQ(answer.status, 400) << c.name;
        EXPECT_EQ(answer.text("message"), "Bad Request") << c.name;
    }

    // The room service: a login frame of nothing but nesting, then frames whose texts are not UTF-8.
    const int attacker = connectFrom(stranger, address, kRoomPort);
    ASSERT_GE(attacker, 0);
    ASSERT_TRUE(sendAll(attacker, frame(1, std::string(60000, '['))));
    EXPECT_GT(roomResult(attacker, 1), 0);
    close(attacker);
    const int room = connectFrom(honest.source, address, kRoomPort);
    ASSERT_GE(room, 0);
    ASSERT_TRUE(sendAll(
        room, frame(1, Realtime::loginPayload("aG9uZXN0", kApiKey,
                                              testing_support::registerUser(address, "aG9uZXN0").roomKey,
                                              "brassmarigol-1.0", Realtime::getODataUTCDateFilter()))));
    ASSERT_EQ(roomResult(room, 1), 0);
    const std::string roomCases[] = {
        R"({"name":"\udc00","owner":"o","maxUsers":4,"properties":"{}","turnTime":0})",
        "{\"name\":\"\xFF\",\"owner\":\"o\",\"maxUsers\":4,\"properties\":\"{}\",\"turnTime\":0}",
        R"({"name":"table","owner":"o","maxUsers":4,"properties":")" + std::string(20000, '[') + "\"}",
        R"({"name":"table","owner":"o","maxUsers":4,"properties":"{\"k\":\"\\udc00\"}"})",
    };
    for (const std::string& payload : roomCases) {
        ASSERT_TRUE(sendAll(room, frame(6, payload)));
        EXPECT_GT(roomResult(room, 6), 0) << payload.substr(0, 80);
    }
    // Nothing of them was kept: the list of rooms is empty and reads as JSON.
    ASSERT_TRUE(sendAll(room, frame(17, "{}")));
    std::string listed;
    EXPECT_EQ(roomResult(room, 17, &listed), 0);
    rapidjson::Document rooms;
    rooms.Parse(listed.c_str());
    EXPECT_FALSE(rooms.HasParseError()) << listed;
    close(room);

    EXPECT_TRUE(stillRunning(server));
    EXPECT_EQ(honest.coins(address), coins);
    const HttpAnswer users = post(honest.source, address, "/users/GetAllUsers", "{}");
    EXPECT_EQ(users.status, 200);
    EXPECT_FALSE(users.json.HasParseError()) << users.body;
    // Only the honest player, registered for his room login, is stored.
    ASSERT_EQ(users.json["users"].Size(), 1u);
    EXPECT_STREQ(users.json["users"][0]["userName"].GetString(), "aG9uZXN0");
}

TEST(AbusiveRequests, TricklingConnectionsHoldNoRouteOfOthersAndEndAtTheirDeadline) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    // A whole request must arrive within 1.5 s here; the trickle below sends a line every 0.3 s,
    // which no timeout of a single read would ever end.
    server.setArguments({"--request-time", "1500"});
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    const std::string stranger = "127.62.0.1";
    Player honest{"127.62.0.2", "honest-phone", {}};
    const std::string coins = honest.coins(address);

    constexpr int kConnections = 32;
    std::vector<int> trickles;
    for (int i = 0; i < kConnections; ++i) {
        const int descriptor = connectFrom(stranger, address, kHttpPort);
        ASSERT_GE(descriptor, 0);
        ASSERT_TRUE(
            sendAll(descriptor, "POST /backend/GetTime HTTP/1.1\r\nHost: casino\r\nContent-Length: 2\r\n"));
        trickles.push_back(descriptor);
    }
    // One address holds 16 connections at once; the rest are answered 503 and closed at once (a
    // close may overtake the answer, when the server has it before the half request).
    constexpr int kHeld = 16;
    std::vector<std::string> received(kConnections);
    std::vector<bool> open(kConnections, true);
    const auto refused = [&] {
        int count = 0;
        for (int i = 0; i < kConnections; ++i) {
            count += !open[i] || received[i].rfind("HTTP/1.1 503", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    for (const auto patience = Clock::now() + kPatience;
         refused() < kConnections - kHeld && Clock::now() < patience;) {
        std::vector<pollfd> all;
        for (const int descriptor : trickles) {
            all.push_back({descriptor, POLLIN, 0});
        }
        poll(all.data(), all.size(), 100);
        for (int i = 0; i < kConnections; ++i) {
            if (open[i] && (all[i].revents & (POLLIN | POLLHUP)) != 0) {
                open[i] = readSome(trickles[i], received[i], std::chrono::milliseconds(0));
            }
        }
    }
    EXPECT_EQ(refused(), kConnections - kHeld);
    int held = 0;
    for (int i = 0; i < kConnections; ++i) {
        held += open[i] && received[i].empty() ? 1 : 0;
    }
    EXPECT_EQ(held, kHeld);

    // The honest player is served while they hang.
    EXPECT_LT(honest.timeOfGetTime(address), kUsualTime);
    EXPECT_EQ(honest.login(address).status, 200);

    // Trickle a header line into each until the server has ended every one of them.
    const auto started = Clock::now();
    while (std::count(open.begin(), open.end(), true) > 0 &&
           Clock::now() - started < std::chrono::seconds(6)) {
        for (int i = 0; i < kConnections; ++i) {
            if (open[i]) {
                open[i] = readSome(trickles[i], received[i], std::chrono::milliseconds(0)) &&
                          sendAll(trickles[i], "X-Trickle: 1\r\n");
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_LT(honest.timeOfGetTime(address), kUsualTime);
    }
    const auto ended = Clock::now() - started;
    for (int i = 0; i < kConnections; ++i) {
        EXPECT_FALSE(open[i]) << "connection " << i << " outlived its deadline";
        close(trickles[i]);
    }
    // Ended at the deadline, unanswered: 1.5 s, and a little for the stop checks.
    EXPECT_LT(ended, std::chrono::seconds(4));
    for (int i = 0; i < kConnections; ++i) {
        EXPECT_TRUE(received[i].empty() || received[i].rfind("HTTP/1.1 503", 0) == 0) << received[i];
    }

    // The address is welcome again once its connections are gone.
    Player afterwards{stranger, "stranger-phone", {}};
    EXPECT_EQ(afterwards.login(address).status, 200);
    EXPECT_TRUE(stillRunning(server));
    EXPECT_EQ(honest.coins(address), coins);
}

TEST(AbusiveRequests, HundredsOfHeldConnectionsLeaveEveryoneElseServed) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    // A request may take ten minutes to arrive here: every held connection stays held for the test.
    server.setArguments({"--request-time", "600000"});
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();

    // Thirteen addresses, each with its share of connections that have sent half a request.
    std::vector<int> held;
    for (int source = 1; source <= 13; ++source) {
        for (int i = 0; i < 16; ++i) {
            const int descriptor = connectFrom("127.66.0." + std::to_string(source), address, kHttpPort);
            ASSERT_GE(descriptor, 0);
            ASSERT_TRUE(sendAll(descriptor, "POST /backend/GetTime HTTP/1.1\r\nHost: casino\r\n"));
            held.push_back(descriptor);
        }
    }
    for (int i = 0; i < 20; ++i) {
        Player player{"127.66.1." + std::to_string(i + 1), "phone-" + std::to_string(i), {}};
        ASSERT_EQ(player.login(address).status, 200) << "player " << i << " was not served";
        EXPECT_EQ(post(player.source, address, "/backend/GetTime", "{}", player.ticket).status, 200);
    }
    for (const int descriptor : held) {
        std::string received;
        EXPECT_TRUE(readSome(descriptor, received, std::chrono::milliseconds(0))) << "a held one was closed";
        EXPECT_TRUE(received.empty()) << received;
        close(descriptor);
    }
    EXPECT_TRUE(stillRunning(server));
}

TEST(AbusiveRequests, EncodedBodiesAreRefusedUnexpanded) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    const std::string stranger = "127.67.0.1";
    // {"AndroidDeviceId":"zipped","CreateAccount":true}, gzipped: expanded, it would make an account.
    const std::string zipped(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\x72\xcc\x4b\x29\xca\xcf\x4c\x71\x49\x2d\xcb\x4c"
        "\x4e\xf5\x4c\x51\xb2\x52\xaa\xca\x2c\x28\x48\x4d\x51\xd2\x51\x72\x2e\x4a\x4d\x2c\x49\x75\x4c\x4e"
        "\xce\x2f\xcd\x2b\x51\xb2\x2a\x29\x2a\x4d\xad\x05\x00\x47\x05\xcf\x8d\x31\x00\x00\x00",
        69);
    const char* const encodings[] = {"gzip", "deflate", "br", "GZIP", "identity, gzip"};
    const char* const paths[] = {"/backend/LoginWithAndroidDeviceID", "/users/CreateUser", "/social/login"};
    for (const char* encoding : encodings) {
        for (const char* path : paths) {
            const HttpAnswer answer = post(stranger, address, path, zipped, {},
                                           std::string("Content-Encoding: ") + encoding + "\r\n");
            EXPECT_EQ(answer.status, 415) << encoding << " to " << path;
            EXPECT_GT(answer.number("code"), 0) << encoding << " to " << path << ": " << answer.body;
        }
    }
    // Nothing was made of them, and a plain body is still welcome.
    const HttpAnswer existing =
        post(stranger, address, "/backend/LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"zipped"})");
    EXPECT_EQ(existing.number("code"), 1001) << existing.body;
    EXPECT_EQ(post(stranger, address, "/users/GetAllUsersCount", "{}").number("totalRecords"), 0);
    EXPECT_EQ(post(stranger, address, "/backend/LoginWithAndroidDeviceID",
                   R"({"AndroidDeviceId":"plain","CreateAccount":true})", {},
                   "Content-Encoding: identity\r\n")
                  .status,
              200);
    EXPECT_TRUE(stillRunning(server));
}

TEST(AbusiveRequests, LargeSavesAreReadWhileAnotherHoldsTheWriter) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    Player reader{"127.68.0.1", "reader-phone", {}};
    Player writer{"127.68.0.2", "writer-phone", {}};
    ASSERT_EQ(reader.login(address).status, 200);
    ASSERT_EQ(writer.login(address).status, 200);
    const std::string progress(1024 * 1024, 'p');
    ASSERT_EQ(post(reader.source, address, "/backend/UpdateUserData",
                   R"({"Data":{"progress":")" + progress + "\"}}", reader.ticket)
                  .status,
              200);

    // Another process takes the database's write lock, and a save waits behind it.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() / "server" / "backend.sqlite").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto save = std::async(std::launch::async, [&] {
        return post(writer.source, address, "/backend/UpdateUserData", R"({"Data":{"UserLevel":"2"}})",
                    writer.ticket)
            .status;
    });
    // Reads of the large save and of the time are answered meanwhile, several at once.
    std::vector<std::future<HttpAnswer>> reads;
    for (int i = 0; i < 4; ++i) {
        reads.push_back(std::async(std::launch::async, [&] {
            return post(reader.source, address, "/backend/GetUserData", "{}", reader.ticket);
        }));
    }
    for (auto& read : reads) {
        const HttpAnswer answer = read.get();
        ASSERT_EQ(answer.status, 200) << answer.body.substr(0, 200);
        EXPECT_EQ(answer.json["Data"]["progress"]["Value"].GetStringLength(), progress.size());
    }
    EXPECT_EQ(post(reader.source, address, "/backend/GetTime", "{}", reader.ticket).status, 200);
    EXPECT_EQ(save.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "the save did not wait for the lock";
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The save goes through once the lock is free, and the read after it sees it.
    EXPECT_EQ(save.get(), 200);
    const HttpAnswer after = post(writer.source, address, "/backend/GetUserData", "{}", writer.ticket);
    EXPECT_STREQ(after.json["Data"]["UserLevel"]["Value"].GetString(), "2");
}

TEST(AbusiveRequests, WhatOneAddressMayCreateInAnHourIsBounded) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    // Five accounts an hour in each service here, in place of fifty.
    server.setArguments({"--accounts-per-hour", "5"});
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    const std::string hoarder = "127.69.0.1";
    const std::string neighbour = "127.69.0.2";

    // Accounts of the backend, by device: five an hour, then a refusal the game can show.
    for (int i = 0; i < 5; ++i) {
        Player made{hoarder, "device-" + std::to_string(i), {}};
        ASSERT_EQ(made.login(address).status, 200) << "account " << i;
    }
    Player oneMore{hoarder, "device-5", {}};
    const HttpAnswer refused = oneMore.login(address);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.number("code"), 1205);
    EXPECT_FALSE(refused.text("message").empty());
    EXPECT_GT(refused.number("retryAfterMilliseconds"), 0);
    Player known{hoarder, "device-0", {}};
    EXPECT_EQ(known.login(address).status, 200) << "an account made before is still welcome";
    Player elsewhere{neighbour, "device-5", {}};
    EXPECT_EQ(elsewhere.login(address).status, 200) << "another address has its own hour";

    // Users of the user service, likewise.
    const auto createUser = [&](const std::string& source, int i) {
        return post(source, address, "/users/CreateUser",
                    R"({"userName":"user)" + std::to_string(i) + R"(","password":"pass-1","email":"e"})");
    };
    std::string ticket;
    for (int i = 0; i < 5; ++i) {
        const HttpAnswer made = createUser(hoarder, i);
        ASSERT_EQ(made.status, 200) << "user " << i;
        ticket = made.text("ticket");
    }
    const HttpAnswer tooMany = createUser(hoarder, 5);
    EXPECT_EQ(tooMany.status, 429);
    EXPECT_EQ(tooMany.text("message"), "Too Many Requests");
    EXPECT_EQ(createUser(neighbour, 5).status, 200);

    // A user keeps eight files and 4 MiB of them at most, and an address uploads 32 MiB an hour.
    int64_t accepted = 0;
    const auto upload = [&](const std::string& fileName, size_t bytes) {
        const std::string content(bytes / 3 * 4, 'Q');
        const int status =
            post(hoarder, address, "/users/UploadFileForUser",
                 R"({"userName":"user4","fileName":")" + fileName +
                     R"(","fileType":"image/png","description":"d","content":")" + content + "\"}",
                 ticket)
                .status;
        accepted += status == 200 ? static_cast<int64_t>(bytes / 3 * 3) : 0;
        return status;
    };
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(upload("small-" + std::to_string(i), 3000), 200) << "file " << i;
    }
    EXPECT_EQ(upload("small-8", 3000), 413) << "a ninth file";
    EXPECT_EQ(upload("small-7", 3000), 200) << "a file replaced in place";
    constexpr size_t large = 1100 * 1024;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(upload("small-" + std::to_string(i), large), 200);
    }
    EXPECT_EQ(upload("small-3", large), 413) << "past 4 MiB of files";
    while (accepted < 40 * 1024 * 1024 && upload("small-0", large) == 200) {
    }
    EXPECT_LE(accepted, 32 * 1024 * 1024);
    EXPECT_GT(accepted, 32 * 1024 * 1024 - static_cast<int64_t>(large));
    EXPECT_EQ(upload("small-0", large), 429);
    EXPECT_TRUE(stillRunning(server));
}

TEST(AbusiveRequests, WrongPasswordsAreDelayedAndTheOwnerGetsInOnceTheDelayHasPassed) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    // The delays' scale: 40 ms at first, doubling.
    server.setArguments({"--login-delay", "40"});
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    Player owner{"127.63.0.2", "owner-phone", {}};
    const std::string coins = owner.coins(address);
    ASSERT_EQ(post(owner.source, address, "/backend/AddUsernamePassword",
                   R"({"Email":"owner@example.com","Password":"right-pass-1","Username":"owner1"})",
                   owner.ticket)
                  .status,
              200);

    // An unknown address is answered like a wrong password, in words and in time.
    const std::string prober = "127.63.0.3";
    std::vector<double> wrongTimes;
    std::vector<double> unknownTimes;
    for (int i = 0; i < 3; ++i) {
        auto sent = Clock::now();
        const HttpAnswer wrong = post(prober, address, "/backend/LoginWithEmailAddress",
                                      emailLogin("owner@example.com", "guess-" + std::to_string(i)));
        wrongTimes.push_back(Milliseconds(Clock::now() - sent).count());
        sent = Clock::now();
        const HttpAnswer unknown = post(prober, address, "/backend/LoginWithEmailAddress",
                                        emailLogin("nobody" + std::to_string(i) + "@example.com", "guess"));
        unknownTimes.push_back(Milliseconds(Clock::now() - sent).count());
        EXPECT_EQ(wrong.status, 401);
        EXPECT_EQ(unknown.body, wrong.body);
    }
    std::sort(wrongTimes.begin(), wrongTimes.end());
    std::sort(unknownTimes.begin(), unknownTimes.end());
    // The hash is the whole of either's time: a skipped one would be a hundred times faster.
    EXPECT_GT(unknownTimes[1] * 3, wrongTimes[1]);

    // 100 guesses from 8 threads at once; another player's requests go on meanwhile.
    const std::string guesser = "127.63.0.1";
    std::atomic<int> guesses{0};
    std::atomic<int> unexpected{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            while (guesses.fetch_add(1) < 100) {
                const int status =
                    post(guesser, address, "/backend/LoginWithEmailAddress",
                         emailLogin("owner@example.com", "guess-" + std::to_string(guesses.load())))
                        .status;
                unexpected += status == 401 || status == 429 ? 0 : 1;
            }
        });
    }
    Player bystander{"127.63.0.4", "bystander-phone", {}};
    ASSERT_EQ(bystander.login(address).status, 200);
    for (int i = 0; i < 5; ++i) {
        EXPECT_LT(bystander.timeOfGetTime(address), kUsualTime);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(unexpected.load(), 0);
    // One more, so that the name is sure to wait now: checked and failed, or told to wait still.
    const int last = post(guesser, address, "/backend/LoginWithEmailAddress",
                          emailLogin("owner@example.com", "guess-last"))
                         .status;
    EXPECT_TRUE(last == 401 || last == 429) << last;

    // The right password waits too, and is let in once the delay it is told has passed.
    const HttpAnswer delayed = post(guesser, address, "/backend/LoginWithEmailAddress",
                                    emailLogin("owner@example.com", "right-pass-1"));
    ASSERT_EQ(delayed.status, 429);
    EXPECT_EQ(delayed.number("code"), 1200);
    const int64_t wait = delayed.number("retryAfterMilliseconds");
    ASSERT_GT(wait, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    const HttpAnswer admitted = post(guesser, address, "/backend/LoginWithEmailAddress",
                                     emailLogin("owner@example.com", "right-pass-1"));
    EXPECT_EQ(admitted.status, 200);
    EXPECT_FALSE(admitted.text("Ticket").empty());
    EXPECT_TRUE(stillRunning(server));
    EXPECT_EQ(owner.coins(address), coins);
}

TEST(AbusiveRequests, AStatisticsRequestOfHalfAMillionNamesIsRefusedAtOnce) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    Player stranger{"127.64.0.1", "stranger-phone", {}};
    Player honest{"127.64.0.2", "honest-phone", {}};
    ASSERT_EQ(stranger.login(address).status, 200);
    const std::string coins = honest.coins(address);

    std::string names = R"({"StatisticNames":["level")";
    for (int i = 1; i < 520000; ++i) {
        names += R"(,"level")";
    }
    names += "]}";
    const auto sent = Clock::now();
    const HttpAnswer huge =
        post(stranger.source, address, "/backend/GetPlayerStatistics", names, stranger.ticket);
    EXPECT_LT(Clock::now() - sent, kUsualTime);
    EXPECT_EQ(huge.status, 400);
    EXPECT_EQ(huge.number("code"), 1000);

    const HttpAnswer few = post(honest.source, address, "/backend/GetPlayerStatistics",
                                R"({"StatisticNames":["level","funds"]})", honest.ticket);
    EXPECT_EQ(few.status, 200);
    EXPECT_EQ(few.json["Statistics"].Size(), 2u);
    EXPECT_TRUE(stillRunning(server));
    EXPECT_EQ(honest.coins(address), coins);
}

TEST(AbusiveRequests, FortySignUpsAtOnceKeepTheServerUnder300MegabytesAndAllGoThrough) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    Player honest{"127.65.1.1", "honest-phone", {}};
    const std::string coins = honest.coins(address);

    // Each from an address of its own, so that only the bound on hashes at once holds them.
    constexpr int kSignUps = 40;
    std::vector<int> statuses(kSignUps, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kSignUps; ++i) {
        threads.emplace_back([&, i] {
            statuses[i] = post("127.65.0." + std::to_string(i + 1), address, "/users/CreateUser",
                               R"({"userName":"crowd)" + std::to_string(i) +
                                   R"(","password":"pass-word-1","email":"Y3Jvd2Q="})")
                              .status;
        });
    }
    EXPECT_LT(honest.timeOfGetTime(address), kUsualTime);
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 200), kSignUps);
    const int64_t peak = peakMiB(server.processId());
    RecordProperty("peak_MiB", std::to_string(peak));
#if !defined(__SANITIZE_ADDRESS__)
    // (The sanitizer keeps freed memory in quarantine and counts its own shadow: no figure to hold.)
    EXPECT_LT(peak, 300);
#endif
    EXPECT_TRUE(stillRunning(server));
    EXPECT_EQ(honest.coins(address), coins);
    EXPECT_EQ(post(honest.source, address, "/users/GetAllUsersCount", "{}").number("totalRecords"), kSignUps);
}

// Waits until at least that many of the connections have been closed by the server, or the
// patience runs out; answers how many are still open. Whatever they were sent is read away.
size_t openOnceClosed(const std::vector<int>& connections, size_t closedWanted,
                      std::chrono::seconds patience = std::chrono::seconds(10)) {
    std::vector<bool> open(connections.size(), true);
    size_t closed = 0;
    for (const auto deadline = Clock::now() + patience; closed < closedWanted && Clock::now() < deadline;) {
        std::vector<pollfd> all;
        for (const int descriptor : connections) {
            all.push_back({descriptor, POLLIN, 0});
        }
        poll(all.data(), all.size(), 100);
        for (size_t i = 0; i < connections.size(); ++i) {
            std::string ignored;
            if (open[i] && (all[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
                !readSome(connections[i], ignored, std::chrono::milliseconds(0))) {
                open[i] = false;
                ++closed;
            }
        }
    }
    return connections.size() - closed;
}

// A room client logged in under that name from that address, with the key the user service
// handed out for the name, registered for it here.
std::unique_ptr<testing_support::RawClient> roomClient(const std::string& address, const std::string& source,
                                                       const std::string& name, int receiveBuffer = 0) {
    auto client = std::make_unique<testing_support::RawClient>(address, receiveBuffer, source);
    client->loggedIn(name, testing_support::registerUser(address, name).roomKey, kApiKey);
    return client;
}

TEST(AbusiveRequests, OneAddressHoldsSixteenRoomConnectionsAndTheRoomsLeaveHttpItsDescriptors) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    // A server of 600 descriptors, so that a flood reaches its limit soon.
    rlimit usual{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &usual), 0);
    rlimit small = usual;
    small.rlim_cur = 600;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &small), 0);
    const bool started = server.start();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &usual), 0);
    ASSERT_TRUE(started);
    const std::string& address = server.address();
    Player honest{"127.64.0.2", "honest-phone", {}};
    ASSERT_EQ(honest.login(address).status, 200);

    // One address opens 700 room connections: it keeps 16, the rest are closed at once.
    std::vector<int> flood;
    for (int i = 0; i < 700; ++i) {
        flood.push_back(connectFrom("127.64.0.1", address, kRoomPort));
        ASSERT_GE(flood.back(), 0);
    }
    EXPECT_EQ(openOnceClosed(flood, flood.size() - 16), 16U);
    auto player = roomClient(address, honest.source, "aG9uZXN0");
    player->request(63, "{}");
    EXPECT_EQ(player->expect(1, 63).result, 0);
    EXPECT_LT(honest.timeOfGetTime(address), kUsualTime);

    // Sixteen from each of forty addresses: the room service stops at its share of the
    // descriptors, half of what is left of 600 once 256 are kept for files and databases, and HTTP
    // is served beside them.
    constexpr size_t kShare = (600 - 256) / 2;
    std::vector<int> crowd;
    for (int from = 1; from <= 40; ++from) {
        for (int i = 0; i < 16; ++i) {
            crowd.push_back(connectFrom("127.64.1." + std::to_string(from), address, kRoomPort));
            ASSERT_GE(crowd.back(), 0);
        }
    }
    const size_t admitted = kShare - 16 - 1;
    EXPECT_EQ(openOnceClosed(crowd, crowd.size() - admitted), admitted);
    EXPECT_LT(honest.timeOfGetTime(address), kUsualTime);
    EXPECT_EQ(honest.login(address).status, 200);
    for (const int descriptor : flood) {
        close(descriptor);
    }
    for (const int descriptor : crowd) {
        close(descriptor);
    }
    EXPECT_TRUE(stillRunning(server));
}

TEST(AbusiveRequests, RoomSessionGuessesFromOneAddressWaitAsPasswordGuessesDo) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server", {}, true);
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    // The guesser has the victim's key (a client of his that was lost, say) but not his session.
    const std::string key = testing_support::registerUser(address, "dmljdGlt").roomKey;
    auto victim = std::make_unique<testing_support::RawClient>(address, 0, "127.65.0.2");
    const int32_t session = victim->loggedIn("dmljdGlt", key, kApiKey);
    const std::string guesser = "127.65.0.1";
    const auto guess = [&](int32_t id) {
        testing_support::RawClient client(address, 0, guesser);
        client.login("dmljdGlt", id, key, kApiKey);
        return client.expect(1, 1).result;
    };
    // Five wrong guesses are free and the sixth makes the address wait: while it waits, even the
    // right session id is refused, and the victim keeps his session.
    for (int32_t wrong = 1; wrong <= 6; ++wrong) {
        EXPECT_EQ(guess(session ^ wrong), 2) << "guess " << wrong;
    }
    EXPECT_EQ(guess(session), 2) << "the session was taken while its guesser waited";
    victim->request(63, "{}");
    EXPECT_EQ(victim->expect(1, 63).result, 0);
    // The first wait is a second of the room service's clock, doubling with each failure after.
    ASSERT_EQ(post(guesser, address, "/test/rooms/clock", R"({"Advance":1100})").status, 200);
    EXPECT_EQ(guess(session), 0);
}

TEST(AbusiveRequests, RoomWritesRoomsAndPausedSessionsOfOneAddressStayWithinTheirBounds) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    const std::string attacker = "127.66.0.1";
    auto owner = roomClient(address, attacker, "b3duZXI=");
    owner->request(6, R"({"name":"t","owner":"o","maxUsers":4})");
    ASSERT_EQ(owner->expect(1, 6).result, 0);
    owner->request(7, R"({"id":"1"})");
    ASSERT_EQ(owner->expect(1, 7).result, 0);
    owner->request(66, R"({"isDefaultLogic":false,"nextTurn":""})");
    ASSERT_EQ(owner->expect(1, 66).result, 0);

    // Every write that stores a text keeps it within 16 KB.
    const std::string large(17000, 'x');
    const struct {
        const char* what;
        unsigned char code;
        std::string payload;
    } writes[] = {
        {"a lock", 35, R"({"id":"1","lockProperties":"{\"k\":\")" + large + R"(\"}"})"},
        {"an update", 25, R"({"id":"1","addOrUpdate":"{\"k\":\")" + large + R"(\"}","remove":""})"},
        {"room data", 21, R"({"id":"1","data":")" + large + "\"}"},
        {"a player's card", 22, R"({"name":"b3duZXI=","data":")" + large + "\"}"},
        {"a move", 31, R"({"moveData":")" + large + R"(","nextTurn":""})"},
        {"a room's name", 6, R"({"name":")" + large + R"(","owner":"o","maxUsers":4})"},
    };
    for (const auto& write : writes) {
        owner->request(write.code, write.payload);
        EXPECT_EQ(owner->expect(1, write.code).result, 14) << write.what;
    }
    owner->request(20, R"({"id":"1"})");
    EXPECT_LT(owner->expect(1, 20).payload.size(), 1000U) << "an oversized write was stored";

    // An address keeps 16 rooms standing; another address still makes its own.
    int made = 1;
    for (int i = 0; i < 40; ++i) {
        owner->request(6, R"({"name":"t","owner":"o","maxUsers":4})");
        made += owner->expect(1, 6).result == 0 ? 1 : 0;
    }
    EXPECT_EQ(made, 16);
    auto other = roomClient(address, "127.66.0.2", "b3RoZXI=");
    other->request(6, R"({"name":"t","owner":"o","maxUsers":4})");
    EXPECT_EQ(other->expect(1, 6).result, 0);

    // Forty sessions from the address are left paused: it keeps its newest 16.
    const int32_t recovery = Realtime::RECOVERY_ALLOWANCE_TIME;
    Realtime::RECOVERY_ALLOWANCE_TIME = 600;
    std::vector<int32_t> paused;
    std::vector<std::string> keys;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "cGF1c2Vk" + std::to_string(i);
        keys.push_back(roomKeyFrom("127.66.2." + std::to_string(i + 1), address, name));
        testing_support::RawClient client(address, 0, attacker);
        paused.push_back(client.loggedIn(name, keys.back(), kApiKey));
    }
    Realtime::RECOVERY_ALLOWANCE_TIME = recovery;
    // The names of the paused sessions the lobby lists, and whether the newest is among them.
    const auto sessionsOfPaused = [&] {
        other->request(18, "");
        const std::string names = other->expect(1, 18).payload;
        size_t count = 0;
        for (size_t at = names.find("cGF1c2Vk"); at != std::string::npos;
             at = names.find("cGF1c2Vk", at + 1)) {
            ++count;
        }
        return std::pair{count, names.find("cGF1c2Vk39") != std::string::npos};
    };
    // The service hears of each closed connection in its own time: it has heard of them all
    // once the newest stands paused.
    auto [kept, newestPaused] = sessionsOfPaused();
    for (const auto deadline = Clock::now() + std::chrono::seconds(5);
         (kept > 16 || !newestPaused) && Clock::now() < deadline;) {
        std::tie(kept, newestPaused) = sessionsOfPaused();
    }
    EXPECT_EQ(kept, 16U);
    const auto resume = [&](int i) {
        testing_support::RawClient client(address, 0, attacker);
        client.login("cGF1c2Vk" + std::to_string(i), paused[static_cast<size_t>(i)],
                     keys[static_cast<size_t>(i)], kApiKey);
        return client.expect(1, 1).result;
    };
    EXPECT_EQ(resume(39), 0) << "the newest paused session";
    EXPECT_EQ(resume(0), 2) << "the oldest paused session";
    EXPECT_TRUE(stillRunning(server));
}

TEST(AbusiveRequests, AnUpdateFloodIsPaidByItsSenderAndSlowHonestReadersStayConnected) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    auto attacker = roomClient(address, "127.67.0.1", "YXR0YWNrZXI=");
    attacker->request(6, R"({"name":"t","owner":"o","maxUsers":4})");
    ASSERT_EQ(attacker->expect(1, 6).result, 0);
    // A member of the room and a watcher of the lobby, each with a small socket, read nothing
    // while the attack lasts.
    auto member = roomClient(address, "127.67.0.2", "bWVtYmVy", 4096);
    auto watcher = roomClient(address, "127.67.0.3", "d2F0Y2hlcg==", 4096);
    for (auto* client : {attacker.get(), member.get()}) {
        client->request(7, R"({"id":"1"})");
        ASSERT_EQ(client->expect(1, 7).result, 0);
    }
    watcher->request(2, R"({"isPrimary":true})");
    ASSERT_EQ(watcher->expect(1, 2).result, 0);
    watcher->request(3, "{}");
    ASSERT_EQ(watcher->expect(1, 3).result, 0);

    // Nearly 16 KB of properties, then one-byte updates, eight to a write, each of which would
    // send the whole of them to both.
    attacker->request(25, R"({"id":"1","addOrUpdate":"{\"big\":\")" + std::string(15000, 'x') +
                              R"(\"}","remove":""})");
    ASSERT_EQ(attacker->expect(1, 25).result, 0);
    constexpr int kWrites = 40;
    constexpr int kUpdates = 8;
    int refused = 0;
    for (int write = 0; write < kWrites; ++write) {
        testing_support::Bytes burst;
        for (int i = 0; i < kUpdates; ++i) {
            const std::string payload =
                R"({"id":"1","addOrUpdate":"{\"n\":\")" + std::to_string(i) + R"(\"}","remove":""})";
            burst.insert(burst.end(), {0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
            for (const int shift : {24, 16, 8, 0}) {
                burst.push_back(static_cast<unsigned char>(payload.size() >> shift));
            }
            burst.insert(burst.end(), payload.begin(), payload.end());
        }
        attacker->sendBytes(burst);
        for (int i = 0; i < kUpdates; ++i) {
            const testing_support::Frame answer = attacker->expect(1, 25);
            ASSERT_NE(answer.kind, 0) << "the attacker was not answered";
            refused += answer.result == 13 ? 1 : 0;
        }
    }
    EXPECT_GT(refused, kWrites * kUpdates / 2) << "the sender was not made to pay";

    // Both honest clients were kept: they read what came and are answered.
    for (auto* honest : {member.get(), watcher.get()}) {
        honest->request(63, "{}");
        bool answered = false;
        for (int frame = 0; frame < 1000 && !answered; ++frame) {
            const testing_support::Frame next = honest->next(5000);
            if (next.kind == 0) {
                break;
            }
            answered = next.kind == 1 && next.code == 63 && next.result == 0;
        }
        EXPECT_TRUE(answered) << "an honest reader was dropped";
    }
    EXPECT_TRUE(stillRunning(server));
}

TEST(AbusiveRequests, AWatcherOfTheLobbyBehindInItsReadingEndsWithEveryRoomsLatestProperties) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    constexpr int kRooms = 60;
    server.setArguments({"--accounts-per-hour", std::to_string(kRooms + 10)});
    ASSERT_TRUE(server.start());
    const std::string& address = server.address();
    // 60 tables, fifteen from each address, then a watcher of the lobby with a small socket, who
    // reads nothing while each table changes its 10 KB of properties twelve times: 7 MB, were each
    // change sent to him.
    std::vector<std::string> keys(kRooms);
    {
        std::vector<std::jthread> registering;
        for (int first = 0; first < 10; ++first) {
            registering.emplace_back([&, first] {
                for (int i = first; i < kRooms; i += 10) {
                    keys[static_cast<size_t>(i)] = roomKeyFrom("127.68.2." + std::to_string(i + 1), address,
                                                               "dGFibGU=" + std::to_string(i));
                }
            });
        }
    }
    std::vector<std::unique_ptr<testing_support::RawClient>> tables;
    std::vector<std::string> ids;
    for (int i = 0; i < kRooms; ++i) {
        tables.push_back(std::make_unique<testing_support::RawClient>(
            address, 0, "127.68.1." + std::to_string(1 + i / 15)));
        auto& table = *tables.back();
        table.loggedIn("dGFibGU=" + std::to_string(i), keys[static_cast<size_t>(i)], kApiKey);
        table.request(6, R"({"name":"t","owner":"o","maxUsers":4})");
        const testing_support::Frame made = table.expect(1, 6);
        ASSERT_EQ(made.result, 0) << "table " << i;
        ids.push_back(made.payload.substr(7, made.payload.find('"', 7) - 7));
        table.request(7, "{\"id\":\"" + ids.back() + "\"}");
        ASSERT_EQ(table.expect(1, 7).result, 0);
    }
    auto watcher = roomClient(address, "127.68.0.1", "d2F0Y2hlcg==", 4096);
    watcher->request(2, R"({"isPrimary":true})");
    ASSERT_EQ(watcher->expect(1, 2).result, 0);
    watcher->request(3, "{}");
    ASSERT_EQ(watcher->expect(1, 3).result, 0);
    constexpr int kChanges = 12;
    const std::string pad(10000, 'p');
    int refused = 0;
    for (int change = 0; change < kChanges; ++change) {
        for (int i = 0; i < kRooms; ++i) {
            const std::string value =
                "\\\"v\\\":\\\"" + ids[static_cast<size_t>(i)] + "/" + std::to_string(change) + "\\\"";
            tables[static_cast<size_t>(i)]->request(
                25, "{\"id\":\"" + ids[static_cast<size_t>(i)] + "\",\"addOrUpdate\":\"{" + value +
                        (change == 0 ? ",\\\"pad\\\":\\\"" + pad + "\\\"" : std::string()) +
                        "}\",\"remove\":\"\"}");
        }
        for (int i = 0; i < kRooms; ++i) {
            const testing_support::Frame answer = tables[static_cast<size_t>(i)]->expect(1, 25);
            ASSERT_NE(answer.kind, 0) << "table " << i << " was not answered";
            refused += answer.result != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(refused, 0) << "the tables paid for a watcher behind in his reading";

    // The watcher was kept; once he reads, the last he hears of each room is its last change.
    watcher->request(63, "{}");
    std::map<std::string, std::string> heard;
    bool answered = false;
    while (!answered) {
        const testing_support::Frame next = watcher->next(5000);
        ASSERT_NE(next.kind, 0) << "the watcher was dropped";
        answered = next.kind == 1 && next.code == 63;
        if (next.kind == 2 && next.code == 11) {
            const size_t at = next.payload.find("\\\"v\\\":\\\"");
            ASSERT_NE(at, std::string::npos);
            const size_t from = at + 8;
            const std::string value = next.payload.substr(from, next.payload.find('\\', from) - from);
            heard[value.substr(0, value.find('/'))] = value;
        }
    }
    ASSERT_EQ(heard.size(), ids.size());
    for (const std::string& id : ids) {
        EXPECT_EQ(heard[id], id + "/" + std::to_string(kChanges - 1));
    }
    EXPECT_TRUE(stillRunning(server));
}

} // namespace
} // namespace systemtest
