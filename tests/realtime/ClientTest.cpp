// The client against a scripted server: literal frames in and out, over a real loopback socket.

#include "realtime/Client.h"
#include "realtime/Json.h"
#include "realtime/Login.h"
#include "realtime/ResultCode.h"
#include "tests/realtime/FakeServer.h"
#include "tests/realtime/Recorder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

using testing_support::Bytes;
using testing_support::FakeServer;
using testing_support::notifyFrame;
using testing_support::payloadOf;
using testing_support::Recorder;
using testing_support::responseFrame;

namespace {

constexpr float FRAME = 1.0F / 60.0F;

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override { start("127.0.0.1"); }

    void start(const std::string& host, std::string lookup = {}) {
        Realtime::Client::terminate();
        Realtime::ClientSettings settings;
        settings.port = server.port;
        settings.connectTimeoutMilliseconds = 2000;
        settings.lookupTimeoutMilliseconds = 2000;
        if (!lookup.empty()) {
            settings.lookupEndpoint = lookup;
        }
        Realtime::Client::initialize("key123", "secret456", host, settings);
        client = Realtime::Client::getInstance();
        listenAll();
    }

    void listenAll() {
        client->setConnectionRequestListener(&recorder);
        client->setRoomRequestListener(&recorder);
        client->setNotificationListener(&recorder);
        client->setZoneRequestListener(&recorder);
        client->setTurnBasedRoomRequestListener(&recorder);
        client->setChatRequestListener(&recorder);
        client->setLobbyRequestListener(&recorder);
        client->setUpdateRequestListener(&recorder);
    }

    void TearDown() override {
        Realtime::Client::terminate();
        Realtime::RealtimeSessionID = 0;
        Realtime::RECOVERY_ALLOWANCE_TIME = 0;
    }

    // Runs frames until the line has been recorded; false when it never comes.
    bool pumpUntil(const std::string& line, float delta = FRAME) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            if (std::find(recorder.calls.begin(), recorder.calls.end(), line) != recorder.calls.end()) {
                return true;
            }
            client->update(delta);
            std::this_thread::yield();
        }
        return false;
    }

    void pump(int frames, float delta = FRAME) {
        for (int i = 0; i < frames; ++i) {
            client->update(delta);
        }
    }

    // Connects as ann and answers the login with the session id.
    void loggedIn(int sessionId = 77) {
        client->connect("ann");
        ASSERT_TRUE(server.accept());
        const Bytes login = server.readRequest();
        ASSERT_GE(login.size(), 16U);
        server.write(responseFrame(1, 0, "{\"sessionid\":\"" + std::to_string(sessionId) + "\"}"));
        ASSERT_TRUE(pumpUntil("connect 0 0"));
        recorder.calls.clear();
    }

    FakeServer server;
    Recorder recorder;
    Realtime::Client* client = nullptr;
};

TEST_F(ClientTest, LoginFrameCarriesNoSessionAndASignedPayload) {
    client->connect("ann");
    ASSERT_TRUE(server.accept());
    const Bytes login = server.readRequest();
    ASSERT_GE(login.size(), 16U);
    EXPECT_EQ(Bytes(login.begin(), login.begin() + 12), (Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    const std::string payload = payloadOf(login);
    const std::string stamp = Realtime::getJSONString("timeStamp", login.data() + 16, payload.size());
    EXPECT_EQ(Realtime::getJSONString("signature", login.data() + 16, payload.size()),
              Realtime::loginSignature("key123", stamp, "ann", "brassmarigol-1.0", "secret456"));

    server.write(responseFrame(1, 0, R"({"sessionid":"4242"})"));
    ASSERT_TRUE(pumpUntil("connect 0 0"));
    EXPECT_EQ(client->getSessionID(), 4242);
    EXPECT_EQ(client->getState(), Realtime::STATE_CONNECTED);
}

TEST_F(ClientTest, RefusedCallsAnswerAtOnce) {
    client->connect("");
    client->getAllRooms();
    client->joinRoom("12");
    client->sendChat(std::string(600, 'x'));
    client->getMoveHistory();
    client->disconnect();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"connect 4 0", "allRooms 5", "joinRoom 5  0",
                                                        "sendChat 5", "history 5", "disconnect 4"}));
    recorder.calls.clear();
    client->connect("ann");
    client->connect("ann"); // the first attempt is left alone
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"connect 4 0"}));
    ASSERT_TRUE(server.accept());
    EXPECT_EQ(server.readRequest()[1], 1);
}

TEST_F(ClientTest, LimitsAreCheckedAfterTheConnection) {
    loggedIn();
    client->sendChat(std::string(511, 'x'));
    client->sendChat(std::string(512, 'x'));
    const unsigned char data[1000] = {};
    client->sendUpdate(data, 999);
    client->sendUpdate(data, 1000);
    client->sendUpdate(data, -1);
    client->sendPrivateUpdate(std::string(256, 'n'), data, 3);
    client->sendPrivateUpdate("bo", reinterpret_cast<const unsigned char*>("xyz"), 3);
    client->createTurnRoom("t", "ann", 4, {{"k", std::string(2047 - 8, 'v')}}, 10);
    client->createTurnRoom("t", "ann", 4, {{"k", std::string(2048 - 8, 'v')}}, 10);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"sendChat 4", "sendUpdate 4", "sendUpdate 4",
                                                        "sendPrivateUpdate 4", "createRoom 7 "}));
    EXPECT_EQ(server.readRequest().size(), 16U + 511 + 11);
    EXPECT_EQ(server.readRequest().size(), 16U + 999);
    const Bytes privateUpdate = server.readRequest();
    EXPECT_EQ(Bytes(privateUpdate.begin() + 11, privateUpdate.end()),
              (Bytes{1, 0, 0, 0, 6, 2, 'b', 'o', 'x', 'y', 'z'}));
    const Bytes created = server.readRequest();
    EXPECT_NE(payloadOf(created).find(R"("turnTime":10,"inox":true)"), std::string::npos);
    EXPECT_TRUE(server.quiet());
}

TEST_F(ClientTest, RequestsAreFramedLiterally) {
    loggedIn(0x0A0B0C0D);
    client->getAllRooms();
    EXPECT_EQ(server.readRequest(), (Bytes{0, 17, 10, 11, 12, 13, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    client->updateRoomProperties("3", {}, {});
    EXPECT_EQ(payloadOf(server.readRequest()), R"({"id":"3","addOrUpdate":"{}","remove":""})");
    client->unlockProperties({"a", "b"});
    EXPECT_EQ(payloadOf(server.readRequest()), R"({"unlockProperties":"a;b"})");
    client->getMoveHistory();
    EXPECT_EQ(payloadOf(server.readRequest()), R"({"count":5})");
    client->createRoom("n", "ann", 4);
    EXPECT_EQ(payloadOf(server.readRequest()), R"({"name":"n","owner":"ann","maxUsers":4})");
    client->joinRoomInUserRange(1, 3, true);
    EXPECT_EQ(payloadOf(server.readRequest()), R"({"minUsers":1,"maxUsers":3,"maxPreferred":true})");
}

// One stream of frames of each kind, in one piece and split at every byte, arrives alike.
TEST_F(ClientTest, FramesSplitAtEveryBoundaryArriveAlike) {
    Bytes stream;
    const auto append = [&stream](const Bytes& frame) {
        stream.insert(stream.end(), frame.begin(), frame.end());
    };
    append(notifyFrame(9, R"({"chat":"hello","sender":"ann","locid":7,"isLocationLobby":true})"));
    append(responseFrame(17, 0, R"({"ids":"r1;r2;"})"));
    append(responseFrame(99, 0, ""));
    append(notifyFrame(18, std::string("\x03") + "bobhi", 1));
    append(notifyFrame(18, std::string("\xC8") + "short", 1));
    append(notifyFrame(8, "{}"));
    append(responseFrame(68, 2, R"({"history":[{"sender":"x"}]})"));
    append(responseFrame(29, 0, R"({"r7":{"name":"a","maxUsers":4},"r9":{"name":"b"}})"));
    append(notifyFrame(
        11, R"({"id":"5","sender":"bob","properties":"{\"a\":\"1\",\"b\":\"2\"}","lockProperties":""})"));
    append(responseFrame(20, 3, R"({"id":"5","usernames":"ann;;bob"})"));
    const std::vector<std::string> expected{
        "chat hello ann 7 lobby",       "allRooms 0 [r1] [r2]",
        "privateUpdate bob hi tcp",     "history 2",
        "matched 0 r7:a:4 r9:b:0",      "properties 5 bob a=1 b=2 locked 0",
        "liveRoom 3 5 users ann  props"};

    client->socketNewMsgCallback(stream.data(), stream.size());
    EXPECT_EQ(recorder.calls, expected);
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        recorder.calls.clear();
        client->socketNewMsgCallback(stream.data(), cut);
        client->socketNewMsgCallback(stream.data() + cut, stream.size() - cut);
        ASSERT_EQ(recorder.calls, expected) << "cut at " << cut;
    }
    recorder.calls.clear();
    for (const unsigned char byte : stream) {
        client->socketNewMsgCallback(&byte, 1);
    }
    EXPECT_EQ(recorder.calls, expected);
}

TEST_F(ClientTest, UndecodableReadIsDroppedWhole) {
    Bytes read{7};
    const Bytes chat = notifyFrame(12, R"({"sender":"a","chat":"lost"})");
    read.insert(read.end(), chat.begin(), chat.end());
    client->socketNewMsgCallback(read.data(), read.size());
    client->socketNewMsgCallback(chat.data(), chat.size());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"privateChat a lost"}));
}

TEST_F(ClientTest, ListenerThatDisconnectsEndsTheRead) {
    loggedIn();
    recorder.then = [this](const std::string& line) {
        if (line.rfind("privateChat", 0) == 0) {
            client->disconnect();
        }
    };
    Bytes read = notifyFrame(12, R"({"sender":"a","chat":"one"})");
    const Bytes second = notifyFrame(12, R"({"sender":"a","chat":"two"})");
    read.insert(read.end(), second.begin(), second.end());
    server.write(read);
    ASSERT_TRUE(pumpUntil("disconnect 0"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"privateChat a one", "disconnect 0"}));
    EXPECT_EQ(client->getSessionID(), 0);
    EXPECT_EQ(server.readRequest(), (Bytes{0, 14, 0, 0, 0, 77, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, '{', '}'}));
}

TEST_F(ClientTest, OversizedFrameIsALostConnection) {
    loggedIn();
    server.write(Bytes{2, 10, 0, 1, 0, 0x20, 0, 0});
    ASSERT_TRUE(pumpUntil("connect 5 0"));
}

TEST_F(ClientTest, CutConnectionResumesTheSameSession) {
    client->setRecoveryAllowance(60);
    loggedIn(77);
    server.closePeer();
    ASSERT_TRUE(pumpUntil("connect 9 0"));
    EXPECT_EQ(client->getSessionID(), 77);
    client->recoverConnection();
    ASSERT_TRUE(server.accept());
    const Bytes login = server.readRequest();
    ASSERT_GE(login.size(), 16U);
    EXPECT_EQ(Bytes(login.begin(), login.begin() + 6), (Bytes{0, 1, 0, 0, 0, 77}));
    server.write(responseFrame(1, 0, R"({"sessionid":"77"})"));
    ASSERT_TRUE(pumpUntil("connect 8 0"));
}

TEST_F(ClientTest, LossWithoutAllowanceIsFinal) {
    loggedIn(77);
    server.closePeer();
    ASSERT_TRUE(pumpUntil("connect 5 0"));
    EXPECT_EQ(client->getSessionID(), 0);
}

TEST_F(ClientTest, RefusedLoginCarriesItsReason) {
    struct Case {
        Bytes answer;
        const char* line;
    };
    const Case cases[] = {
        {responseFrame(1, 1, R"({"reasonCode":2})"), "connect 1 2"},
        {responseFrame(1, 1, "xy", 1), "connect 1 0"},
        {responseFrame(1, 1, "{}"), "connect 1 -1"},
        {responseFrame(1, 3, R"({"reasonCode":2})"), "connect 3 0"},
    };
    for (const Case& c : cases) {
        recorder.calls.clear();
        client->connect("ann");
        ASSERT_TRUE(server.accept());
        server.readRequest();
        server.write(c.answer);
        ASSERT_TRUE(pumpUntil(c.line)) << c.line;
        pump(3);
        EXPECT_EQ(recorder.calls.size(), 1U) << c.line;
        EXPECT_EQ(client->getState(), Realtime::STATE_DISCONNECTED);
    }
}

TEST_F(ClientTest, SilentServerIsNoticedByTheKeepalive) {
    loggedIn();
    const Bytes keepAlive{0, 63, 0, 0, 0, 77, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, '{', '}'};
    pump(1, 2.0F); // marks the connection idle
    EXPECT_TRUE(server.quiet(50));
    for (int tick = 2; tick <= 4; ++tick) {
        pump(1, 2.0F);
        EXPECT_EQ(server.readRequest(), keepAlive) << "tick " << tick;
    }
    EXPECT_TRUE(recorder.calls.empty());
    pump(1, 2.0F); // the fifth tick gives up
    pump(1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"connect 5 0"}));
}

TEST_F(ClientTest, AnsweredKeepalivesKeepTheConnection) {
    loggedIn();
    server.write(responseFrame(63, 0, "")); // none outstanding: the count stays at 0
    for (int tick = 0; tick < 20; ++tick) {
        pump(1, 2.0F);
        if (tick > 0) {
            ASSERT_EQ(server.readRequest().size(), 18U);
            server.write(responseFrame(63, 0, ""));
            pump(1);
        }
    }
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(client->getState(), Realtime::STATE_CONNECTED);
}

// A driver that moves game time by hand holds it while the service owes an answer, so that its
// clock cannot outrun the service.
TEST_F(ClientTest, OwedAnswersHoldAHandDrivenClock) {
    loggedIn();
    EXPECT_FALSE(client->isWaitingOnNetwork());
    client->getAllRooms();
    ASSERT_EQ(server.readRequest()[1], 17);
    EXPECT_TRUE(client->isWaitingOnNetwork());
    server.write(responseFrame(17, 0, "{}"));
    ASSERT_TRUE(pumpUntil("allRooms 0"));
    EXPECT_FALSE(client->isWaitingOnNetwork());

    pump(1, 2.0F); // marks the connection idle
    pump(1, 2.0F);
    ASSERT_EQ(server.readRequest()[1], 63);
    EXPECT_TRUE(client->isWaitingOnNetwork());
    server.write(responseFrame(63, 0, ""));
    pump(1);
    EXPECT_FALSE(client->isWaitingOnNetwork());

    // What a lost connection owed is never coming.
    client->getAllRooms();
    ASSERT_EQ(server.readRequest()[1], 17);
    server.closePeer();
    pump(2);
    EXPECT_FALSE(client->isWaitingOnNetwork());
}

TEST_F(ClientTest, UnansweredLoginTimesOut) {
    client->connect("ann");
    ASSERT_TRUE(server.accept());
    server.readRequest();
    ASSERT_TRUE(pumpUntil("connect 5 0", 0.5F));
}

TEST_F(ClientTest, DisconnectWhileConnectingTakesEffectAfterwards) {
    client->connect("ann");
    client->disconnect();
    EXPECT_TRUE(recorder.calls.empty());
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(pumpUntil("disconnect 0"));
    const Bytes login = server.readRequest();
    EXPECT_EQ(login[1], 1);
    EXPECT_EQ(server.readRequest()[1], 14);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"disconnect 0"}));
}

// The pump may rest while the client has nothing to do; a connect wakes it, and it has work
// until the sign-out is done.
TEST_F(ClientTest, IdleOnlyWithoutAConnectionAndWokenByAConnect) {
    int wakes = 0;
    client->setWakeHandler([&wakes] { ++wakes; });
    EXPECT_TRUE(client->isIdle()) << "never connected";
    loggedIn();
    EXPECT_EQ(wakes, 1);
    EXPECT_FALSE(client->isIdle()) << "connected";
    client->disconnect();
    EXPECT_FALSE(client->isIdle()) << "signing out";
    ASSERT_TRUE(pumpUntil("disconnect 0"));
    EXPECT_TRUE(client->isIdle()) << "signed out";
    EXPECT_EQ(wakes, 1);
}

TEST_F(ClientTest, TerminateWhileTheWorkerRunsIsSafe) {
    client->connect("ann");
    Realtime::Client::terminate();
    EXPECT_EQ(Realtime::Client::getInstance(), nullptr);
    EXPECT_TRUE(server.accept());
    EXPECT_EQ(server.readRequest()[1], 1); // the orphaned worker still finishes and cleans up
}

TEST_F(ClientTest, UnreachableServerIsAnOrdinaryFailure) {
    uint16_t port = 0;
    {
        const FakeServer closed;
        port = closed.port;
    }
    Realtime::Client::terminate();
    Realtime::ClientSettings settings;
    settings.port = port;
    Realtime::Client::initialize("k", "s", "127.0.0.1", settings);
    client = Realtime::Client::getInstance();
    listenAll();
    client->connect("ann");
    EXPECT_TRUE(pumpUntil("connect 5 0"));
}

class LookupTest : public ClientTest {
protected:
    void SetUp() override {
        http.Get("/lookup", [this](const httplib::Request& request, httplib::Response& response) {
            ++lookups;
            EXPECT_EQ(request.get_param_value("api"), "key123");
            response.status = status;
            response.set_content(body, "application/json");
        });
        httpPort = http.bind_to_any_port("127.0.0.1");
        httpThread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) {
            std::this_thread::yield();
        }
        start("", "http://127.0.0.1:" + std::to_string(httpPort) + "/lookup");
    }
    void TearDown() override {
        ClientTest::TearDown();
        http.stop();
        httpThread.join();
    }

    httplib::Server http;
    int httpPort = 0;
    std::thread httpThread;
    int status = 200;
    std::string body;
    int lookups = 0;
};

TEST_F(LookupTest, FailedLookupIsReportedAndRetried) {
    status = 404;
    client->connect("ann");
    ASSERT_TRUE(pumpUntil("connect 1 22"));
    pump(3);
    EXPECT_EQ(recorder.calls.size(), 1U);
    status = 200;
    body = R"({"address":"127.0.0.1"})";
    client->connect("ann");
    ASSERT_TRUE(server.accept());
    EXPECT_EQ(server.readRequest()[1], 1);
    EXPECT_EQ(lookups, 2);
}

TEST_F(LookupTest, AnswerWithoutAddressFirstEndsInFailure) {
    body = R"({"host":"127.0.0.1","address":"127.0.0.1"})";
    client->connect("ann");
    ASSERT_TRUE(pumpUntil("connect 5 0"));
}

} // namespace

namespace {

// The client's datagram channel against a scripted peer on the game server's port.
TEST_F(ClientTest, DatagramChannelSpeaksLiteralDatagrams) {
    const int peer = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(server.port);
    inet_pton(AF_INET, "127.0.0.1", &bound.sin_addr);
    ASSERT_EQ(::bind(peer, reinterpret_cast<sockaddr*>(&bound), sizeof bound), 0);
    sockaddr_in from{};
    const auto next = [&] {
        pollfd waiting{peer, POLLIN, 0};
        Bytes datagram(2048);
        socklen_t size = sizeof from;
        if (::poll(&waiting, 1, 3000) != 1) {
            return Bytes();
        }
        const ssize_t got =
            ::recvfrom(peer, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
        datagram.resize(got > 0 ? static_cast<size_t>(got) : 0);
        return datagram;
    };
    const auto reply = [&](const Bytes& datagram) {
        ::sendto(peer, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
    };

    loggedIn(77);
    client->initUDP();
    EXPECT_EQ(next(), (Bytes{0, 64, 0, 0, 0, 77, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0}));
    reply({1, 64, 0, 0, 1, 0, 0, 0, 0});
    ASSERT_TRUE(pumpUntil("udp 0"));
    EXPECT_EQ(next(), (Bytes{0, 65, 0, 0, 0, 77, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0}));

    const unsigned char data[] = {'a', 'b', 'c'};
    client->sendUdpUpdate(data, 3);
    EXPECT_EQ(next(), (Bytes{0, 13, 0, 0, 0, 77, 0, 0, 0, 0, 2, 1, 0, 0, 0, 3, 'a', 'b', 'c'}));
    client->sendPrivateUdpUpdate("bob", data, 1);
    EXPECT_EQ(next(), (Bytes{0, 32, 0, 0, 0, 77, 0, 0, 0, 0, 2, 1, 0, 0, 0, 5, 3, 'b', 'o', 'b', 'a'}));

    reply({2, 10, 0, 1, 0, 0, 0, 2, 'h', 'i'});
    ASSERT_TRUE(pumpUntil("update hi udp"));
    reply({2, 18, 0, 1, 0, 0, 0, 5, 3, 'b', 'o', 'b', '!'});
    ASSERT_TRUE(pumpUntil("privateUpdate bob ! udp"));
    ::close(peer);
}

} // namespace
