// The game's room client against the room service, both in this process: the client's frame pump is
// stepped by a fixed game-time step, raw clients play the other seats with literal frames, and the
// datagram channel is checked both with literal datagrams and between the two.

#include "realtime/Client.h"
#include "tests/realtime/Recorder.h"
#include "tests/server/rooms/RoomFixture.h"

#include <algorithm>
#include <utility>

namespace {

using testing_support::Bytes;
using testing_support::Frame;
using testing_support::RawClient;
using testing_support::RawDatagrams;
using testing_support::Recorder;
using testing_support::RoomServiceTest;

constexpr float FRAME = 1.0F / 60.0F;

Bytes requestBytes(unsigned char code, int32_t session, const std::string& payload, unsigned char transport) {
    Bytes frame{0, code, 0, 0, 0,         0,
                0, 0,    0, 0, transport, static_cast<unsigned char>(payload.empty() ? 1 : 2)};
    rooms::writeBigEndian(frame.data() + 2, static_cast<uint32_t>(session));
    frame.resize(16);
    rooms::writeBigEndian(frame.data() + 12, static_cast<uint32_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// Opens the channel for the session: R64 answered 0, then R65.
void associate(RawDatagrams& datagrams, int32_t session) {
    datagrams.send(requestBytes(64, session, "", 2));
    EXPECT_EQ(datagrams.next(), (Bytes{1, 64, 0, 0, 1, 0, 0, 0, 0}));
    datagrams.send(requestBytes(65, session, "", 2));
}

// Logs ann and bob in and seats them both in a new room of two: their sessions.
std::pair<int32_t, int32_t> seatTogether(RawClient& ann, RawClient& bob) {
    const int32_t annSession = ann.loggedIn("YW5u");
    const int32_t bobSession = bob.loggedIn("Ym9i");
    ann.request(6, R"({"name":"t","owner":"YW5u","maxUsers":2,"properties":"{}","turnTime":0})");
    ann.expect(1, 6);
    for (RawClient* player : {&ann, &bob}) {
        player->request(7, R"({"id":"1"})");
        EXPECT_EQ(player->expect(1, 7).result, 0);
    }
    return {annSession, bobSession};
}

class ClientServiceTest : public RoomServiceTest {
protected:
    void SetUp() override {
        RoomServiceTest::SetUp();
        startClient(testing_support::SECRET_KEY);
    }

    void startClient(const std::string& secret) {
        Realtime::Client::terminate();
        Realtime::ClientSettings settings;
        settings.connectTimeoutMilliseconds = 2000;
        Realtime::Client::initialize(testing_support::API_KEY, secret, address, settings);
        client = Realtime::Client::getInstance();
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
        RoomServiceTest::TearDown();
    }

    // Steps game time until a recorded line starts with the prefix, and returns that line; the wall
    // clock only bounds a test that would otherwise hang.
    std::chrono::steady_clock::time_point lastStep = std::chrono::steady_clock::now();

    std::string until(const std::string& prefix) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto found =
                std::find_if(recorder.calls.begin() + static_cast<std::ptrdiff_t>(seen), recorder.calls.end(),
                             [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
            if (found != recorder.calls.end()) {
                seen = static_cast<size_t>(found - recorder.calls.begin()) + 1;
                return *found;
            }
            // Game time follows the wall clock here: the answers come from a real server, and
            // stepping faster than it can answer would run the client's time limits out first.
            const auto now = std::chrono::steady_clock::now();
            if (now - lastStep >= std::chrono::duration<float>(FRAME)) {
                lastStep = now;
                client->update(FRAME);
            } else {
                client->update(0);
            }
            std::this_thread::yield();
        }
        ADD_FAILURE() << "never came: " << prefix;
        return {};
    }

    void connected() {
        client->connect("YW5u");
        ASSERT_EQ(until("connect"), "connect 0 0");
    }

    // Ann (the client) and bob (raw) at one table; returns the room id.
    std::string seated(RawClient& bob) {
        connected();
        bobSession = bob.loggedIn("Ym9i");
        client->createRoom("table", "YW5u", 4, {{"a", "1"}});
        const std::string created = until("createRoom");
        EXPECT_EQ(created.rfind("createRoom 0 ", 0), 0U) << created;
        const std::string id = created.substr(13);
        client->joinRoom(id);
        EXPECT_EQ(until("joinRoom"), "joinRoom 0 " + id + " 4");
        bob.request(7, R"({"id":")" + id + R"("})");
        EXPECT_EQ(bob.expect(1, 7).result, 0);
        EXPECT_EQ(until("userJoinedRoom"), "userJoinedRoom " + id + " Ym9i");
        return id;
    }

    Recorder recorder;
    Realtime::Client* client = nullptr;
    size_t seen = 0;
    int32_t bobSession = 0;
};

TEST_F(ClientServiceTest, LobbyRoomPropertiesTurnsAndChatReachEveryone) {
    RawClient carol(address);
    carol.loggedIn("Y2Fyb2w=");
    carol.request(2, "{}");
    carol.request(3, "{}");
    EXPECT_EQ(carol.expect(1, 3).result, 0);

    connected();
    client->joinLobby();
    EXPECT_EQ(until("joinLobby").rfind("joinLobby 0", 0), 0U);
    EXPECT_NE(carol.expect(2, 3).payload.find("YW5u"), std::string::npos);
    client->getLiveLobbyInfo();
    const std::string lobby = until("liveLobby");
    EXPECT_NE(lobby.find("YW5u"), std::string::npos) << lobby;
    EXPECT_NE(lobby.find("Y2Fyb2w="), std::string::npos) << lobby;

    RawClient bob(address);
    bob.loggedIn("Ym9i");
    client->createRoom("table", "YW5u", 4, {{"a", "1"}});
    const std::string id = until("createRoom").substr(13);
    EXPECT_NE(carol.expect(2, 1).payload.find("\"id\":\"" + id + "\""), std::string::npos);
    client->joinRoom(id);
    EXPECT_EQ(until("joinRoom"), "joinRoom 0 " + id + " 4");
    bob.request(7, R"({"id":")" + id + R"("})");
    EXPECT_EQ(bob.expect(1, 7).result, 0);
    EXPECT_EQ(until("userJoinedRoom"), "userJoinedRoom " + id + " Ym9i");

    client->updateRoomProperties(id, {{"b", "{\"seat\":[1,2]}"}}, {});
    EXPECT_EQ(until("updateProperty"), "updateProperty 0");
    EXPECT_EQ(until("properties"), "properties " + id + " YW5u a=1 b={\"seat\":[1,2]} locked 0");
    const std::string n11 = bob.expect(2, 11).payload;
    EXPECT_EQ(n11,
              R"({"id":")" + id +
                  R"(","owner":"YW5u","name":"table","maxUsers":4,"sender":"YW5u",)"
                  R"("properties":"{\"a\":\"1\",\"b\":\"{\\\"seat\\\":[1,2]}\"}","lockProperties":"{}"})");

    client->startGame(false, "");
    EXPECT_EQ(until("startGame"), "startGame 0");
    EXPECT_EQ(until("started"), "started YW5u " + id + " YW5u");
    bob.expect(2, 16);
    client->sendMove("thrown", "");
    EXPECT_EQ(until("sendMove"), "sendMove 0");
    EXPECT_EQ(until("move"), "move " + id + " YW5u [thrown] Ym9i");
    EXPECT_NE(bob.expect(2, 13).payload.find(R"("nextTurn":"Ym9i")"), std::string::npos);
    client->sendMove("again", "");
    EXPECT_NE(until("sendMove"), "sendMove 0") << "not his turn";
    bob.request(31, R"({"moveData":"pass","nextTurn":""})");
    EXPECT_EQ(bob.expect(1, 31).result, 0);
    EXPECT_EQ(until("move"), "move " + id + " Ym9i [pass] YW5u");

    client->sendChat("hello table");
    EXPECT_EQ(until("sendChat"), "sendChat 0");
    EXPECT_EQ(until("chat "), "chat hello table YW5u " + id + " room");
    EXPECT_NE(bob.expect(2, 9).payload.find("hello table"), std::string::npos);
    carol.request(30, R"({"to":"YW5u","chat":"ping"})");
    EXPECT_EQ(until("privateChat"), "privateChat Y2Fyb2w= ping");

    client->getMoveHistory();
    EXPECT_EQ(until("history"), "history 0 YW5u:thrown:Ym9i Ym9i:pass:YW5u");
    client->stopGame();
    EXPECT_EQ(until("stopGame"), "stopGame 0");
    EXPECT_EQ(until("stopped"), "stopped YW5u " + id);
    EXPECT_EQ(bob.expect(2, 17).payload, R"({"id":")" + id + R"(","sender":"YW5u"})");
}

TEST_F(ClientServiceTest, CutConnectionRecoversTheSameSessionAndPlace) {
    client->setRecoveryAllowance(60);
    RawClient bob(address);
    const std::string id = seated(bob);
    const int32_t session = client->getSessionID();

    // The client falls silent while bob keeps talking: the service closes the client's socket.
    for (int step = 0; step < 4; ++step) {
        advance(std::chrono::seconds(4));
        bob.request(63, "{}");
        ASSERT_EQ(bob.expect(1, 63).result, 0);
    }
    EXPECT_EQ(until("connect"), "connect 9 0");
    client->recoverConnection();
    EXPECT_EQ(until("connect"), "connect 8 0");
    EXPECT_EQ(client->getSessionID(), session);

    client->getLiveRoomInfo(id);
    const std::string live = until("liveRoom");
    EXPECT_EQ(live.rfind("liveRoom 0 " + id + " users YW5u Ym9i props a=1", 0), 0U) << live;
    bob.request(25, R"({"id":")" + id + R"(","addOrUpdate":"{\"c\":\"3\"}","remove":""})");
    EXPECT_EQ(until("properties"), "properties " + id + " Ym9i a=1 c=3 locked 0");
}

TEST_F(ClientServiceTest, WrongSecretOrAnotherUsersSessionIsRefused) {
    RawClient bob(address);
    const int32_t bobSession = bob.loggedIn("Ym9i");
    startClient("not-the-secret");
    client->connect("YW5u");
    EXPECT_EQ(until("connect"), "connect 3 0");

    startClient(testing_support::SECRET_KEY);
    client->setRecoveryAllowance(60);
    client->recoverConnectionWithSessionID(bobSession, "YW5u");
    EXPECT_EQ(until("connect"), "connect 2 0");
    bob.request(63, "{}");
    EXPECT_EQ(bob.expect(1, 63).result, 0) << "bob's session is untouched";
}

TEST_F(RoomServiceTest, DatagramChannelOpensAndRelaysUpdatesLiterally) {
    RawClient ann(address);
    RawClient bob(address);
    const auto [annSession, bobSession] = seatTogether(ann, bob);

    RawDatagrams annUdp(address);
    annUdp.send(requestBytes(64, annSession ^ 0x5A5A, "", 2));
    EXPECT_EQ(annUdp.next(), (Bytes{1, 64, 2, 0, 1, 0, 0, 0, 0})) << "unknown session";
    // Before the acknowledgement the address is not trusted for relaying.
    annUdp.send(requestBytes(64, annSession, "", 2));
    EXPECT_EQ(annUdp.next(), (Bytes{1, 64, 0, 0, 1, 0, 0, 0, 0}));
    annUdp.send(requestBytes(13, annSession, "early", 2));
    annUdp.send(requestBytes(65, annSession, "", 2));
    EXPECT_TRUE(annUdp.next(100).empty()) << "R65 gets no reply";

    annUdp.send(requestBytes(13, annSession, "xyz", 2));
    // Bob has no channel: his copy comes over TCP; ann's own comes back as a datagram.
    const Frame relayed = bob.expect(2, 10);
    EXPECT_EQ(relayed.payload, "xyz");
    EXPECT_EQ(annUdp.next(), (Bytes{2, 10, 0, 1, 0, 0, 0, 3, 'x', 'y', 'z'}));

    RawDatagrams bobUdp(address);
    associate(bobUdp, bobSession);
    // Once bob has a channel, the R13 round trip guarantees the service has read his R65.
    bobUdp.send(requestBytes(13, bobSession, "q", 2));
    EXPECT_EQ(bobUdp.next(), (Bytes{2, 10, 0, 1, 0, 0, 0, 1, 'q'}));
    EXPECT_EQ(annUdp.next(), (Bytes{2, 10, 0, 1, 0, 0, 0, 1, 'q'}));
    const std::string to = "Ym9i";
    Bytes privatePayload{static_cast<unsigned char>(to.size())};
    privatePayload.insert(privatePayload.end(), to.begin(), to.end());
    privatePayload.push_back('!');
    Bytes privateUpdate = requestBytes(32, annSession, "", 2);
    rooms::writeBigEndian(privateUpdate.data() + 12, static_cast<uint32_t>(privatePayload.size()));
    privateUpdate.insert(privateUpdate.end(), privatePayload.begin(), privatePayload.end());
    annUdp.send(privateUpdate);
    EXPECT_EQ(bobUdp.next(), (Bytes{2, 18, 0, 1, 0, 0, 0, 6, 4, 'Y', 'W', '5', 'u', '!'}));
    // The early update never reached bob.
    bob.request(63, "{}");
    EXPECT_EQ(bob.expect(1, 63).result, 0);
    EXPECT_EQ(bob.next(100).kind, 0);
}

// An address's share of the service's time: enough at once for a login and a seat even under a
// sanitizer, then a thousandth of each second.
class DatagramShareTest : public RoomServiceTest {
protected:
    void configure(rooms::RoomServiceConfig& config) override {
        config.handlingBurst = std::chrono::milliseconds(20);
        config.handlingShare = 0.001;
    }
};

TEST_F(DatagramShareTest, RelayedDatagramsPastTheSendersShareAreDropped) {
    RawClient ann(address, 0, "127.0.0.2");
    RawClient bob(address, 0, "127.0.0.3");
    const int32_t annSession = seatTogether(ann, bob).first;
    RawDatagrams annUdp(address, "127.0.0.2");
    associate(annUdp, annSession);
    // One at a time, each heard by bob before the next: none is lost on the way, and the first
    // that does not come was dropped by the service.
    constexpr int kSent = 20000;
    int relayed = 0;
    while (relayed < kSent) {
        annUdp.send(requestBytes(13, annSession, "m", 2));
        if (bob.expect(2, 10, 500).kind == 0) {
            break;
        }
        ++relayed;
    }
    EXPECT_GT(relayed, 0);
    EXPECT_LT(relayed, kSent);
}

// Another host that knows a live session id cannot take the session's datagrams, nor can another
// socket of the same host once the session's own channel is confirmed.
TEST_F(RoomServiceTest, DatagramChannelIsTakenOnlyByTheSessionsOwnClient) {
    RawClient ann(address);
    RawClient bob(address);
    const int32_t annSession = seatTogether(ann, bob).first;
    const Bytes refused{1, 64, 2, 0, 1, 0, 0, 0, 0};
    // The clients here connect from 127.0.0.1; this one sends from elsewhere on the loopback.
    RawDatagrams stranger(address, "127.0.0.2");
    stranger.send(requestBytes(64, annSession, "", 2));
    EXPECT_EQ(stranger.next(), refused) << "an association from another address";
    stranger.send(requestBytes(65, annSession, "", 2));

    RawDatagrams annUdp(address);
    associate(annUdp, annSession);
    RawDatagrams otherPort(address);
    otherPort.send(requestBytes(64, annSession, "", 2));
    EXPECT_EQ(otherPort.next(), refused) << "an association from another port once one is confirmed";

    annUdp.send(requestBytes(13, annSession, "hi", 2));
    EXPECT_EQ(bob.expect(2, 10).payload, "hi");
    EXPECT_EQ(annUdp.next(), (Bytes{2, 10, 0, 1, 0, 0, 0, 2, 'h', 'i'}));
    EXPECT_TRUE(stranger.next(100).empty());
    EXPECT_TRUE(otherPort.next(100).empty());
}

TEST_F(ClientServiceTest, ClientDatagramChannelAgainstTheService) {
    RawClient bob(address);
    seated(bob);
    client->initUDP();
    EXPECT_EQ(until("udp"), "udp 0");

    const unsigned char data[] = {'h', 'i'};
    client->sendUdpUpdate(data, 2);
    EXPECT_EQ(bob.expect(2, 10).payload, "hi");
    EXPECT_EQ(until("update"), "update hi udp");

    client->sendPrivateUdpUpdate("Ym9i", data, 2);
    EXPECT_EQ(bob.expect(2, 18).payload, std::string("\x04YW5uhi"));

    RawDatagrams bobUdp(address);
    associate(bobUdp, bobSession);
    bobUdp.send(requestBytes(13, bobSession, "yo", 2));
    EXPECT_EQ(until("update"), "update yo udp");
}

} // namespace
