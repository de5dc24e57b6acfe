// The room service against raw clients that send and read literal frames.

#include "tests/server/rooms/RoomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using testing_support::Bytes;
using testing_support::Frame;
using testing_support::freshAddress;
using testing_support::RawClient;
using testing_support::RoomServiceTest;

namespace {

TEST_F(RoomServiceTest, LoginAnswerIsAResponseWithTheSessionText) {
    RawClient ann(address);
    ann.login("YW5u");
    unsigned char header[9] = {};
    ASSERT_TRUE(ann.readExactly(header, 9, 3000));
    EXPECT_EQ(Bytes(header, header + 5), (Bytes{1, 1, 0, 0, 2}));
    const uint32_t length =
        (uint32_t{header[5]} << 24) | (uint32_t{header[6]} << 16) | (uint32_t{header[7]} << 8) | header[8];
    std::string payload(length, '\0');
    ASSERT_TRUE(ann.readExactly(reinterpret_cast<unsigned char*>(payload.data()), length, 3000));
    ASSERT_EQ(payload.rfind("{\"sessionid\":\"", 0), 0U) << payload;
    const long long id = std::stoll(payload.substr(14));
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 2147483647);
    ann.request(63, "{}");
    const Frame keepAlive = ann.next();
    EXPECT_EQ(keepAlive.kind, 1);
    EXPECT_EQ(keepAlive.code, 63);
}

TEST_F(RoomServiceTest, RefusesBadLogins) {
    RawClient ann(address);
    const int32_t session = ann.loggedIn("YW5u");
    const std::time_t now = std::time(nullptr);
    struct Case {
        const char* what;
        std::string user;
        int32_t session;
        std::string secret;
        unsigned char result;
        // A refused signature or session id ends the connection: each guess needs a new one.
        bool closes;
        std::string stamp = Realtime::getODataUTCDateFilter();
    };
    const Case cases[] = {
        {"wrong signature", "Ym9i", 0, "not-the-secret", 3, true},
        {"another user's session id", "Ym9i", session, testing_support::SECRET_KEY, 2, true},
        {"unknown session id", "YW5u", session ^ 0x40000000, testing_support::SECRET_KEY, 2, true},
        {"name already signed in", "YW5u", 0, testing_support::SECRET_KEY, 1, false},
        {"name with a separator", "a;b", 0, testing_support::SECRET_KEY, 6, false},
        // A login overheard on the network and played back later, or one from far in the future.
        {"stamp of 16 minutes ago", "Ym9i", 0, testing_support::SECRET_KEY, 3, true,
         Realtime::odataUtcDate(now - 16 * 60)},
        {"stamp 16 minutes ahead", "Ym9i", 0, testing_support::SECRET_KEY, 3, true,
         Realtime::odataUtcDate(now + 16 * 60)},
        {"stamp of another century", "Ym9i", 0, testing_support::SECRET_KEY, 3, true,
         "2001-01-01T0:0:0.000Z"},
        {"stamp that is no time", "Ym9i", 0, testing_support::SECRET_KEY, 3, true, "yesterday"},
    };
    int stayed = 0;
    for (const Case& c : cases) {
        RawClient other(address);
        other.request(
            1,
            Realtime::loginPayload(c.user, testing_support::API_KEY, c.secret, "brassmarigol-1.0", c.stamp),
            c.session);
        const Frame answer = other.next();
        EXPECT_EQ(answer.kind, 1) << c.what;
        EXPECT_EQ(answer.result, c.result) << c.what;
        EXPECT_EQ(answer.payload.find("sessionid"), std::string::npos) << c.what;
        if (c.closes) {
            EXPECT_TRUE(other.closedWithin(2000)) << c.what;
        } else {
            // The same connection may log in under another name.
            other.login("c3RheWVk" + std::to_string(++stayed));
            EXPECT_EQ(other.next().result, 0) << c.what << ": the connection should stay open";
        }
    }
    // A device whose clock is a few minutes off still plays.
    RawClient late(address);
    late.request(1, Realtime::loginPayload("Y2Fyb2w=", testing_support::API_KEY, testing_support::SECRET_KEY,
                                           "brassmarigol-1.0", Realtime::odataUtcDate(now - 14 * 60)));
    EXPECT_EQ(late.next().result, 0);
    // The refusals left ann's session alone.
    ann.request(63, "{}");
    EXPECT_EQ(ann.expect(1, 63).result, 0);
}

// A client that guesses session ids gets one guess per connection, and the service goes on
// serving the player whose session it guesses at.
TEST_F(RoomServiceTest, RecoveryGuessesCostAConnectionEach) {
    RawClient ann(address);
    const int32_t session = ann.loggedIn("YW5u");
    RawClient guesser(address);
    for (int32_t guess = 1; guess <= 50; ++guess) {
        guesser.login("YW5u", session ^ guess);
    }
    EXPECT_EQ(guesser.next().result, rooms::Result::UnknownSession);
    EXPECT_TRUE(guesser.closedWithin(2000));
    EXPECT_EQ(guesser.next(200).kind, 0) << "a guess after the first was answered";
    ann.request(63, "{}");
    EXPECT_EQ(ann.expect(1, 63).result, 0);
}

TEST_F(RoomServiceTest, CutConnectionResumesWithTheSameSession) {
    int32_t session = 0;
    {
        RawClient ann(address);
        session = ann.loggedIn("YW5u");
        ann.request(2, R"({"isPrimary":true})");
        ASSERT_EQ(ann.expect(1, 2).result, 0);
    }
    RawClient again(address);
    again.login("YW5u", session);
    const Frame answer = again.expect(1, 1);
    EXPECT_EQ(answer.result, 0);
    EXPECT_EQ(answer.payload, "{\"sessionid\":\"" + std::to_string(session) + "\"}");
    again.request(19, R"({"name":"YW5u"})");
    EXPECT_NE(again.expect(1, 19).payload.find(R"("locationId":"0")"),
              std::string::npos); // still in the lobby
}

TEST_F(RoomServiceTest, DroppedConnectionPausesTheSessionForItsResume) {
    RawClient ann(address);
    const int32_t session = ann.loggedIn("YW5u");
    EXPECT_FALSE(service->dropConnection("Ym9i").get()); // nobody of that name is connected
    ASSERT_TRUE(service->dropConnection("YW5u").get());
    EXPECT_TRUE(ann.closedWithin(3000));
    EXPECT_TRUE(service->isPaused("YW5u").get());
    EXPECT_FALSE(service->dropConnection("YW5u").get()); // paused, nothing left to cut
    RawClient again(address);
    again.login("YW5u", session);
    EXPECT_EQ(again.expect(1, 1).result, 0);
}

TEST_F(RoomServiceTest, GarbageClosesOnlyItsOwnConnection) {
    RawClient ann(address);
    ann.loggedIn("YW5u");
    const Bytes garbage[] = {
        Bytes{7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
        Bytes{0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0x10, 0, 0},         // a 1 MiB payload declared
        Bytes{0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 2, '{', '}'}, // a request before the login
    };
    for (const Bytes& bytes : garbage) {
        RawClient rogue(address);
        rogue.sendBytes(bytes);
        EXPECT_TRUE(rogue.closedWithin(3000));
    }
    ann.request(18, "");
    EXPECT_EQ(ann.expect(1, 18).payload, R"({"names":"YW5u;"})");
}

TEST_F(RoomServiceTest, ClientThatNeverReadsIsDroppedAtABound) {
    RawClient ann(address);
    RawClient bob(address, 4096);
    ann.loggedIn("YW5u");
    bob.loggedIn("Ym9i");
    // Bob asks for his own large card again and again and reads none of the answers; ann keeps
    // being served.
    bob.request(22, R"({"name":"Ym9i","data":")" + std::string(15000, 'x') + "\"}");
    for (int round = 0; round < 400 && !service->isPaused("Ym9i").get(); ++round) {
        for (int i = 0; i < 50; ++i) {
            bob.request(19, R"({"name":"Ym9i"})");
        }
        ann.request(63, "{}");
        ASSERT_EQ(ann.expect(1, 63).result, 0);
    }
    // A dropped socket pauses the session; the service then stops writing to it.
    EXPECT_TRUE(waitUntilPaused("Ym9i"));
    EXPECT_TRUE(bob.closedWithin(5000));
    ann.request(63, "{}");
    EXPECT_EQ(ann.expect(1, 63).result, 0);
}

// A service where one address may make as many rooms as it likes, so that the list's own bound shows.
// An address's share of the service's time so small that one login puts it past it for a minute.
class HandlingShareTest : public RoomServiceTest {
protected:
    void configure(rooms::RoomServiceConfig& config) override {
        config.handlingBurst = std::chrono::milliseconds(0);
        config.handlingShare = 1e-6;
    }
};

TEST_F(HandlingShareTest, AnAddressPastItsShareWaitsWhileAnotherIsServed) {
    // A login and a request behind it in one write: the login is answered, the list waits.
    RawClient greedy(address, 0, "127.0.0.2");
    Bytes both = RawClient::requestFrame(
        1, Realtime::loginPayload("Z3JlZWR5", testing_support::API_KEY, testing_support::SECRET_KEY,
                                  "brassmarigol-1.0", Realtime::getODataUTCDateFilter()));
    const Bytes list = RawClient::requestFrame(17, "");
    both.insert(both.end(), list.begin(), list.end());
    greedy.sendBytes(both);
    EXPECT_EQ(greedy.expect(1, 1).result, 0);
    // A second connection of the address waits as well; one of another address is served.
    RawClient alsoGreedy(address, 0, "127.0.0.2");
    alsoGreedy.login("Z3JlZWR5Mg==");
    RawClient other(address, 0, "127.0.0.3");
    other.loggedIn("b3RoZXI=");
    // Had it been handled, the list's answer would have come with the login's, in one write.
    const auto answered = [](const RawClient& client) {
        pollfd waiting{client.descriptor, POLLIN, 0};
        return ::poll(&waiting, 1, 0) == 1;
    };
    EXPECT_FALSE(answered(greedy)) << "the list was answered";
    EXPECT_FALSE(answered(alsoGreedy)) << "the second login was answered";
    // The service stops with the address's requests still waiting.
}

class CrowdedRoomsTest : public RoomServiceTest {
protected:
    void configure(rooms::RoomServiceConfig& config) override {
        config.roomsPerAddress = 100000;
        config.roomsInAll = 100000;
        // Twenty thousand rooms from one client take far more than an address's share of the
        // service's time; these tests are about what the lists hold.
        config.handlingShare = 1;
    }
};

TEST_F(CrowdedRoomsTest, TheRoomListIsBoundedAndNamesTheRoomsWithPlayersFirst) {
    RawClient ann(address);
    ann.loggedIn("YW5u");
    constexpr int kRooms = 20000;
    for (int made = 0; made < kRooms; made += 1000) {
        for (int i = 0; i < 1000; ++i) {
            ann.request(6, R"({"name":"t","owner":"o","maxUsers":4})");
        }
        for (int i = 0; i < 1000; ++i) {
            ASSERT_EQ(ann.expect(1, 6).result, 0);
        }
    }
    ann.request(7, "{\"id\":\"" + std::to_string(kRooms) + "\"}");
    ASSERT_EQ(ann.expect(1, 7).result, 0);
    ann.request(17, "");
    const Frame listed = ann.expect(1, 17);
    EXPECT_EQ(listed.result, 0);
    EXPECT_LE(listed.payload.size(), 16U * 1024 + 16);
    EXPECT_EQ(listed.payload.rfind("{\"ids\":\"" + std::to_string(kRooms) + ";", 0), 0U)
        << listed.payload.substr(0, 40);
}

TEST_F(CrowdedRoomsTest, AClientWatchesAFewRoomsAndThoseGoneMakeRoomForOthers) {
    RawClient ann(address);
    ann.loggedIn("YW5u");
    const auto make = [&] {
        ann.request(6, R"({"name":"t","owner":"o","maxUsers":4})");
        const Frame made = ann.expect(1, 6);
        EXPECT_EQ(made.result, 0);
        return made.payload.substr(7, made.payload.find('"', 7) - 7);
    };
    const auto subscribe = [&](const std::string& id) {
        ann.request(8, "{\"id\":\"" + id + "\"}");
        return int{ann.expect(1, 8).result};
    };
    std::vector<std::string> watched;
    for (int i = 0; i < 32; ++i) {
        watched.push_back(make());
        ASSERT_EQ(subscribe(watched.back()), 0);
    }
    EXPECT_EQ(subscribe(make()), rooms::Result::Refused);
    EXPECT_EQ(subscribe(watched.front()), 0) << "a room already watched";
    ann.request(11, "{\"id\":\"" + watched.front() + "\"}");
    ASSERT_EQ(ann.expect(1, 11).result, 0);
    EXPECT_EQ(subscribe(make()), 0);
}

// One connection of a service that is not started, its reader at the other end; both ends hold a
// few kB, so that most frames meet a full socket.
class ConnectionTest : public ::testing::Test {
protected:
    ConnectionTest() {
        accepted.set_option(asio::socket_base::send_buffer_size(4096));
        connection = std::make_shared<rooms::Connection>(std::move(accepted), service);
    }
    ~ConnectionTest() override {
        connection->close();
        work.reset();
        context.stop();
        runner.join();
    }

    // Queues what the work sends, then writes it, as a request's handling does.
    template <typename Work> void batch(Work&& work) { service.batch(std::forward<Work>(work)); }

    const std::string address = freshAddress();
    asio::io_context context;
    rooms::RoomService service{context, rooms::RoomServiceConfig{}};
    asio::ip::tcp::acceptor acceptor{context, {asio::ip::make_address_v4(address), 12346}};
    RawClient reader{address, 4096};
    asio::ip::tcp::socket accepted = acceptor.accept(asio::make_strand(context));
    std::shared_ptr<rooms::Connection> connection;
    // Runs the connection's strand until the test ends, however it ends.
    asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
    std::thread runner{[this] { context.run(); }};
};

TEST_F(ConnectionTest, WhatAFullSocketLeftOverFollowsWholeAndInOrder) {
    const std::string filler(1000, 'x');
    constexpr int FRAMES = 100;
    for (int i = 0; i < FRAMES; ++i) {
        batch([&] { connection->send(rooms::notification(9, filler + std::to_string(i))); });
    }
    for (int i = 0; i < FRAMES; ++i) {
        const Frame frame = reader.next();
        ASSERT_EQ(frame.kind, 2) << i;
        ASSERT_EQ(frame.code, 9) << i;
        ASSERT_EQ(frame.payload, filler + std::to_string(i));
    }
}

TEST_F(ConnectionTest, ALatestStateTakesThePlaceOfTheOneWaitingAndEveryOtherFrameStays) {
    // Frames of 20 subjects' latest states among others, all queued before any is written: each
    // other frame arrives, and of each subject only its last, where it was sent.
    std::vector<std::string> sent;
    std::vector<uint64_t> subjects;
    for (int i = 0; i < 3000; ++i) {
        const uint64_t subject = i % 7 == 0 ? 0 : static_cast<uint64_t>(i * 13 % 20 + 1);
        sent.push_back(std::to_string(subject) + "/" + std::to_string(i));
        subjects.push_back(subject);
    }
    batch([&] {
        for (size_t i = 0; i < sent.size(); ++i) {
            const auto frame = rooms::notification(11, sent[i]);
            if (subjects[i] == 0) {
                connection->send(frame);
            } else {
                connection->sendLatest(subjects[i], frame);
            }
        }
    });
    std::vector<std::string> expected;
    for (size_t i = 0; i < sent.size(); ++i) {
        const bool laterOfItsSubject =
            subjects[i] != 0 && std::find(subjects.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                          subjects.end(), subjects[i]) != subjects.end();
        if (!laterOfItsSubject) {
            expected.push_back(sent[i]);
        }
    }
    ASSERT_EQ(expected.size(), 3000U / 7 + 1 + 20);
    for (const std::string& payload : expected) {
        ASSERT_EQ(reader.next().payload, payload);
    }

    // One that has begun to go out goes out whole, then the latest.
    const std::string large(200000, 'x');
    batch([&] { connection->sendLatest(1, rooms::notification(11, large)); });
    batch([&] { connection->sendLatest(1, rooms::notification(11, "1/last")); });
    EXPECT_EQ(reader.next().payload, large);
    EXPECT_EQ(reader.next().payload, "1/last");
    EXPECT_EQ(connection->backlog(), 0U) << "a latest state counted as piling up";
}

TEST_F(RoomServiceTest, SilentSocketIsClosed) {
    RawClient ann(address);
    ann.loggedIn("YW5u");
    advance(std::chrono::seconds(11));
    ann.request(63, "{}");
    EXPECT_EQ(ann.expect(1, 63).result, 0);
    advance(std::chrono::seconds(13));
    EXPECT_TRUE(ann.closedWithin(3000));
}

class TableTest : public RoomServiceTest {
protected:
    void SetUp() override {
        RoomServiceTest::SetUp();
        ann = std::make_unique<RawClient>(address);
        bob = std::make_unique<RawClient>(address);
        annSession = ann->loggedIn("YW5u");
        bobSession = bob->loggedIn("Ym9i");
        ann->request(
            6, R"({"name":"table","owner":"YW5u","maxUsers":2,"properties":"{\"a\":\"1\"}","turnTime":20})");
        const Frame created = ann->expect(1, 6);
        EXPECT_EQ(created.payload, R"({"id":"1","owner":"YW5u","name":"table","maxUsers":2})");
        for (RawClient* player : {ann.get(), bob.get()}) {
            player->request(7, R"({"id":"1"})");
            EXPECT_EQ(player->expect(1, 7).result, 0);
        }
        EXPECT_EQ(ann->expect(2, 5).payload,
                  R"({"id":"1","owner":"YW5u","name":"table","maxUsers":2,"user":"Ym9i"})");
    }

    std::unique_ptr<RawClient> ann;
    std::unique_ptr<RawClient> bob;
    int32_t annSession = 0;
    int32_t bobSession = 0;
};

TEST_F(TableTest, FullRoomRefusesAThird) {
    RawClient cid(address);
    cid.loggedIn("Y2lk");
    cid.request(7, R"({"id":"1"})");
    EXPECT_NE(cid.expect(1, 7).result, 0);
    cid.request(20, R"({"id":"1"})");
    const Frame live = cid.expect(1, 20);
    EXPECT_EQ(live.result, 0);
    EXPECT_EQ(live.payload, R"({"id":"1","owner":"YW5u","name":"table","maxUsers":2,"data":"",)"
                            R"("usernames":"YW5u;Ym9i;","properties":"{\"a\":\"1\"}"})");
}

TEST_F(TableTest, PropertiesGoToEveryMemberAfterTheAnswer) {
    ann->request(25, R"({"id":"1","addOrUpdate":"{\"b\":\"\\u00e9\"}","remove":"a"})");
    const Frame answer = ann->next();
    EXPECT_EQ(answer.kind, 1);
    EXPECT_EQ(answer.code, 25);
    const std::string notice = R"({"id":"1","owner":"YW5u","name":"table","maxUsers":2,"sender":"YW5u",)"
                               "\"properties\":\"{\\\"b\\\":\\\"\xC3\xA9\\\"}\",\"lockProperties\":\"{}\"}";
    EXPECT_EQ(ann->expect(2, 11).payload, notice);
    EXPECT_EQ(bob->expect(2, 11).payload, notice);
}

TEST_F(TableTest, AWatcherInTheLobbyHearsTheLatestPropertiesAndMembersEachChange) {
    RawClient cid(address);
    cid.loggedIn("Y2lk");
    cid.request(2, R"({"isPrimary":true})");
    ASSERT_EQ(cid.expect(1, 2).result, 0);
    cid.request(3, "{}");
    ASSERT_EQ(cid.expect(1, 3).result, 0);
    // Three changes in one write are handled together: the watcher is behind by two of them.
    Bytes burst;
    for (const char* n : {"1", "2", "3"}) {
        const Bytes update = RawClient::requestFrame(
            25,
            std::string(R"({"id":"1","addOrUpdate":"{\"n\":\")").append(n).append(R"(\"}","remove":""})"));
        burst.insert(burst.end(), update.begin(), update.end());
    }
    ann->sendBytes(burst);
    const auto value = [](const Frame& frame) {
        const auto at = frame.payload.find("\\\"n\\\":\\\"");
        return at == std::string::npos ? std::string() : frame.payload.substr(at + 8, 1);
    };
    for (const char* n : {"1", "2", "3"}) {
        EXPECT_EQ(value(bob->expect(2, 11)), n);
    }
    EXPECT_EQ(value(cid.expect(2, 11)), "3");
    cid.request(63, "{}");
    const Frame after = cid.next();
    EXPECT_EQ(after.kind, 1) << "the watcher heard more than the latest: " << after.payload;
    EXPECT_EQ(after.code, 63);
}

TEST_F(TableTest, TurnsPassAndTheGameStopsOnce) {
    ann->request(66, R"({"isDefaultLogic":false,"nextTurn":"YW5u"})");
    EXPECT_EQ(ann->expect(1, 66).result, 0);
    EXPECT_EQ(bob->expect(2, 16).payload, R"({"id":"1","sender":"YW5u","nextTurn":"YW5u"})");
    bob->request(66, R"({"isDefaultLogic":false,"nextTurn":"Ym9i"})");
    EXPECT_NE(bob->expect(1, 66).result, 0); // the second start of a deal has no effect
    bob->request(31, R"({"moveData":"first","nextTurn":""})");
    EXPECT_NE(bob->expect(1, 31).result, 0); // not his turn
    ann->request(31, R"({"moveData":"first","nextTurn":""})");
    EXPECT_EQ(ann->expect(1, 31).result, 0);
    const std::string move = R"({"id":"1","sender":"YW5u","moveData":"first","nextTurn":"Ym9i"})";
    EXPECT_EQ(ann->expect(2, 13).payload, move);
    EXPECT_EQ(bob->expect(2, 13).payload, move);

    bob->request(68, R"({"count":5})");
    EXPECT_EQ(bob->expect(1, 68).payload, "{\"history\":[" + move + "]}");
    bob->request(77, "");
    EXPECT_EQ(bob->expect(1, 77).payload, R"({"gameStatus":true})");

    // The turn timer moves for the holder with an empty move; the keepalives hold the sockets open.
    advance(std::chrono::seconds(10));
    for (RawClient* player : {ann.get(), bob.get()}) {
        player->request(63, "{}");
        ASSERT_EQ(player->expect(1, 63).result, 0);
    }
    advance(std::chrono::seconds(11));
    EXPECT_EQ(ann->expect(2, 13).payload, R"({"id":"1","sender":"Ym9i","moveData":"","nextTurn":"YW5u"})");

    ann->request(67, "");
    EXPECT_EQ(ann->expect(1, 67).result, 0);
    EXPECT_EQ(bob->expect(2, 17).payload, R"({"id":"1","sender":"YW5u"})");
    bob->request(67, "");
    EXPECT_NE(bob->expect(1, 67).result, 0);
    bob->request(68, R"({"count":5})");
    EXPECT_EQ(bob->expect(1, 68).payload, R"({"history":[]})");
}

TEST_F(TableTest, HolderWhoLeavesPassesHisTurnFirst) {
    ann->request(66, R"({"isDefaultLogic":false,"nextTurn":"YW5u"})");
    ASSERT_EQ(bob->expect(2, 16).kind, 2);
    ann->request(10, R"({"id":"1"})");
    EXPECT_EQ(bob->expect(2, 13).payload, R"({"id":"1","sender":"YW5u","moveData":"","nextTurn":"Ym9i"})");
    EXPECT_EQ(bob->next().payload, R"({"id":"1","owner":"YW5u","name":"table","maxUsers":2,"user":"YW5u"})");
}

TEST_F(TableTest, PausedPlayerHearsOfAMissedStop) {
    for (const bool propertiesWrittenAfterStop : {false, true}) {
        SCOPED_TRACE(propertiesWrittenAfterStop);
        ann->request(66, R"({"isDefaultLogic":false,"nextTurn":"YW5u"})");
        ASSERT_EQ(bob->expect(2, 16).kind, 2);
        bob.reset();
        // The stop must find him paused, not with a socket that is still closing.
        ASSERT_TRUE(waitUntilPaused("Ym9i"));
        ann->request(67, "");
        ASSERT_EQ(ann->expect(1, 67).result, 0);
        if (propertiesWrittenAfterStop) {
            ann->request(25, R"({"id":"1","addOrUpdate":"{\"a\":\"2\"}","remove":""})");
            ASSERT_EQ(ann->expect(1, 25).result, 0);
        }

        bob = std::make_unique<RawClient>(address);
        bob->login("Ym9i", bobSession);
        ASSERT_EQ(bob->expect(1, 1).result, 0);
        if (propertiesWrittenAfterStop) {
            // The properties as they stood at the stop come first, then the stop itself.
            const Frame properties = bob->next();
            EXPECT_EQ(properties.code, 11);
            EXPECT_NE(properties.payload.find(R"(\"a\":\"1\")"), std::string::npos) << properties.payload;
            EXPECT_EQ(bob->next().code, 17);
        } else {
            bob->request(68, R"({"count":5})");
            EXPECT_EQ(bob->next().code, 68);
            const Frame stop = bob->next();
            EXPECT_EQ(stop.code, 17);
            EXPECT_EQ(stop.payload, R"({"id":"1","sender":"YW5u"})");
        }
        bob->request(68, R"({"count":5})");
        EXPECT_EQ(bob->next().code, 68); // heard once only
        EXPECT_EQ(bob->next(200).kind, 0);
    }
}

TEST_F(TableTest, PropertyWritesPastAGamesWorthWaitForTheClock) {
    // The service's clock is the wall clock plus what the test adds, so what it refills beyond
    // the whole is bounded by the wall time since the credit was last spent.
    auto spent = std::chrono::steady_clock::now();
    const auto accepted = [&](int writes, int whole) {
        for (int i = 0; i < writes; ++i) {
            ann->request(25, R"({"id":"1","addOrUpdate":"{\"a\":\")" + std::to_string(i) +
                                 R"(\"}","remove":""})");
        }
        int ok = 0;
        for (int i = 0; i < writes; ++i) {
            const Frame answer = ann->expect(1, 25);
            EXPECT_TRUE(answer.result == 0 || answer.result == rooms::Result::Refused) << int{answer.result};
            ok += answer.result == 0 ? 1 : 0;
        }
        const auto now = std::chrono::steady_clock::now();
        const double wall = std::chrono::duration<double>(now - spent).count();
        spent = now;
        EXPECT_GE(ok, whole);
        EXPECT_LE(ok, whole + 1 + static_cast<int>(wall * 50));
    };
    // A hundred at once, then fifty a second of the service's clock.
    accepted(150, 100);
    advance(std::chrono::seconds(1));
    accepted(80, 50);
}

TEST_F(TableTest, ARemovedPropertyTakesItsLockAlong) {
    ann->request(35, R"({"id":"1","lockProperties":"{\"k\":\"1\"}"})");
    ASSERT_EQ(ann->expect(1, 35).result, 0);
    bob->request(25, R"({"id":"1","addOrUpdate":"{\"k\":\"2\"}","remove":""})");
    EXPECT_EQ(bob->expect(1, 25).result, rooms::Result::Refused)
        << "the lock holds while the property stands";
    ann->request(25, R"({"id":"1","addOrUpdate":"{}","remove":"k"})");
    ASSERT_EQ(ann->expect(1, 25).result, 0);
    bob->request(25, R"({"id":"1","addOrUpdate":"{\"k\":\"2\"}","remove":""})");
    EXPECT_EQ(bob->expect(1, 25).result, 0);
}

TEST_F(TableTest, ChatAndPrivateUpdatesCarryTheSender) {
    bob->request(12, R"({"chat":"hi","sender":"forged"})");
    EXPECT_EQ(bob->expect(1, 12).result, 0);
    EXPECT_EQ(ann->expect(2, 9).payload,
              R"({"chat":"hi","sender":"Ym9i","locid":1,"isLocationLobby":false})");
    const Bytes update{0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 7, 4, 'Y', 'W', '5', 'u', 'o', 'k'};
    bob->sendBytes(update);
    EXPECT_EQ(bob->expect(1, 32).result, 0);
    const Frame received = ann->expect(2, 18);
    EXPECT_EQ(received.payload, std::string("\x04Ym9iok"));
    bob->request(30, R"({"to":"nobody","chat":"x"})");
    EXPECT_NE(bob->expect(1, 30).result, 0);
}

} // namespace
