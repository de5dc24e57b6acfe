// The shipped server against clients that lie: each attack is played against a casino-server on
// a loopback address of its own, with raw HTTP requests and raw room frames, and afterwards the
// server still answers and no balance has moved that an honest game would not move.

#include "Classes/Capsa/Rules/OnlineNames.h"
#include "hostbridge/Settings.h"
#include "platform/desktop/ServerSocialDirectory.h"
#include "server/users/UserStore.h"
#include "tests/server/rooms/RawClient.h"
#include "tests/server/users/Registration.h"
#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::RawClient;

const hostbridge::Settings keys;

struct Answer {
    int status = 0;
    rapidjson::Document json;
    std::string text(const char* name) const {
        return json.IsObject() && json.HasMember(name) && json[name].IsString() ? json[name].GetString() : "";
    }
};

Answer post(const std::string& address, const std::string& path, const std::string& body,
            const std::string& ticket = {}) {
    httplib::Client http(address, systemtest::kHttpPort);
    httplib::Headers headers;
    if (!ticket.empty()) {
        headers.emplace("Authorization", "Bearer " + ticket);
    }
    Answer answer;
    if (const auto reply = http.Post(path, headers, body, "application/json")) {
        answer.status = reply->status;
        answer.json.Parse(reply->body.c_str());
    }
    return answer;
}

// The text as a JSON string: the room service's requests carry JSON texts inside JSON.
std::string quoted(const std::string& text) {
    std::string out(1, '"');
    for (char c : text) {
        if (c == '\\' || c == '"') {
            out.push_back('\\');
        }
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

// A player of the game: a backend account by device, its display name, and the online name built
// from it that the table uses.
struct Player {
    std::string device;
    std::string ticket;
    std::string online;
};

// One member of a table: his room client and the online name it logged in under.
struct Sitter {
    RawClient* room;
    std::string name;
};

void enterRoom(RawClient& member, const std::string& id) {
    member.request(7, R"({"id":")" + id + "\"}");
    ASSERT_EQ(member.expect(1, 7).result, 0);
}

void leaveRoom(RawClient& member, const std::string& id) {
    member.request(10, R"({"id":")" + id + "\"}");
    ASSERT_EQ(member.expect(1, 10).result, 0);
}

// How a game at a new table goes, as the room service sees it.
struct GamePlay {
    std::string deposit = "100";
    bool cardsPlayed = true;
    std::chrono::seconds length{60};
    bool stopped = true;
};

// A room client logged in under that name, which it registers first as the lobby does, with the
// player's backend ticket, and with the key the registration hands out.
std::unique_ptr<RawClient> seat(const std::string& address, const std::string& name,
                                const std::string& ticket) {
    auto client = std::make_unique<RawClient>(address);
    client->login(name, 0, testing_support::registerUser(address, name, ticket).roomKey, keys.realtimeApiKey);
    EXPECT_EQ(client->next().result, 0) << "room login of " << name;
    return client;
}

class HostileClients : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()); }

    Player player(const std::string& device) {
        Player made{device, login(device).text("Ticket"), capsa::base64Encode("Guest-" + device)};
        EXPECT_EQ(
            backend("UpdateUserTitleDisplayName", R"({"DisplayName":"Guest-)" + device + "\"}", made.ticket)
                .status,
            200);
        return made;
    }
    // Gives the player a user name; the online name built from it, which stands for him too.
    std::string withUserName(const Player& who, const std::string& userName) {
        EXPECT_EQ(backend("AddUsernamePassword",
                          R"({"Email":")" + userName + R"(@example.com","Password":"secret1","Username":")" +
                              userName + "\"}",
                          who.ticket)
                      .status,
                  200);
        return capsa::base64Encode(userName);
    }
    Answer login(const std::string& device) {
        return backend("LoginWithAndroidDeviceID",
                       R"({"AndroidDeviceId":")" + device + R"(","CreateAccount":true})");
    }
    Answer backend(const std::string& operation, const std::string& body, const std::string& ticket = {}) {
        return post(server.address(), "/backend/" + operation, body, ticket);
    }
    int64_t coins(const Player& who) {
        const Answer account = login(who.device);
        return account.json["InfoResultPayload"]["UserVirtualCurrency"]["VC"].GetInt64();
    }
    // The report of the departed players' coin changes, as the master's game sends it.
    int report(const Player& caller, const std::vector<std::pair<std::string, int64_t>>& changes) {
        std::string players;
        for (const auto& [name, change] : changes) {
            if (!players.empty()) {
                players += ",";
            }
            players += R"({"id":")" + name + R"(","coins":)" + std::to_string(change) + "}";
        }
        return backend("ExecuteCloudScript",
                       R"({"FunctionName":"completedCapsaGame","FunctionParameter":)" +
                           quoted(R"({"players":[)" + players + "]}") + "}",
                       caller.ticket)
            .status;
    }
    void serverStillServes() {
        const Answer time = backend("GetTime", "{}", login("honest").text("Ticket"));
        EXPECT_EQ(time.status, 200) << "the server stopped serving";
    }

    // The room service's clock moves on as it does while people play, a few seconds at a time, with
    // the keepalives of these room clients between.
    void advanceRooms(std::chrono::seconds span, const std::vector<RawClient*>& clients) {
        for (std::chrono::seconds step(5); span.count() > 0; span -= step) {
            step = std::min(step, span);
            ASSERT_EQ(post(server.address(), "/test/rooms/clock",
                           R"({"Advance":)" + std::to_string(step.count() * 1000) + "}")
                          .status,
                      200);
            for (RawClient* client : clients) {
                client->request(63, "{}");
                ASSERT_EQ(client->expect(1, 63).result, 0);
            }
        }
    }

    // A master and a guest, each with his room client, for the tables of two that playGame opens.
    struct TableOfTwo {
        Player master;
        Player leaver;
        std::unique_ptr<RawClient> masterRoom;
        std::unique_ptr<RawClient> leaverRoom;
        std::vector<Sitter> seats() const {
            return {{masterRoom.get(), master.online}, {leaverRoom.get(), leaver.online}};
        }
    };
    TableOfTwo tableOfTwo() {
        TableOfTwo two{player("master"), player("leaver"), nullptr, nullptr};
        two.masterRoom = seat(server.address(), two.master.online, two.master.ticket);
        two.leaverRoom = seat(server.address(), two.leaver.online, two.leaver.ticket);
        return two;
    }

    // The first member opens a coin room with every member in a seat and all sit down; the first
    // starts a game and plays his cards, the leavers leave, the service's clock moves on by the
    // game's length and the first stops the game. The room's id.
    std::string playGame(const std::vector<Sitter>& members, const std::vector<size_t>& leavers,
                         const GamePlay& play = {}) {
        std::string seat = "{";
        for (size_t k = 0; k < 4; ++k) {
            seat += (k == 0 ? "\"" : ",\"") + std::to_string(k) + R"(":")" +
                    (k < members.size() ? members[k].name : std::string()) + "\"";
        }
        const std::string seats = seat + "}";
        const std::string properties = R"({"maxplayers":")" + std::to_string(members.size()) +
                                       R"(","betusingcoins":"1","deposite":")" + play.deposit +
                                       R"(","gamerule":"[20, 15, 10, 1, 2, 3, 4, 5]","players_stored":)" +
                                       quoted(seats) + "}";
        RawClient& master = *members.front().room;
        master.request(6, R"({"name":"t","owner":")" + members.front().name + R"(","maxUsers":)" +
                              std::to_string(members.size()) + R"(,"turnTime":0,"properties":)" +
                              quoted(properties) + "}");
        const std::string created = master.expect(1, 6).payload;
        const auto idAt = created.find(R"("id":")");
        EXPECT_NE(idAt, std::string::npos) << "no room";
        const std::string id =
            idAt == std::string::npos ? "" : created.substr(idAt + 6, created.find('"', idAt + 6) - idAt - 6);
        for (const Sitter& member : members) {
            enterRoom(*member.room, id);
        }
        master.request(66, R"({"isDefaultLogic":false,"nextTurn":""})");
        EXPECT_EQ(master.expect(1, 66).result, 0) << "the start";
        if (play.cardsPlayed) {
            master.request(31, R"({"moveData":"thrown","nextTurn":""})");
            EXPECT_EQ(master.expect(1, 31).result, 0) << "the play";
        }
        std::vector<RawClient*> connected;
        for (size_t k = 0; k < members.size(); ++k) {
            if (std::find(leavers.begin(), leavers.end(), k) != leavers.end()) {
                leaveRoom(*members[k].room, id);
            }
            connected.push_back(members[k].room);
        }
        advanceRooms(play.length, connected);
        if (play.stopped) {
            master.request(67, "{}");
            EXPECT_EQ(master.expect(1, 67).result, 0) << "the stop";
        }
        return id;
    }

    systemtest::TempFolder folder;
    systemtest::ServerProcess server{folder.path() / "server", {}, true};
};

// The association request (64) for the session, sent from that local address; the result the
// service answers, -1 for none.
int associate(const std::string& server, const std::string& local, int32_t session) {
    testing_support::Bytes frame{0, 64, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        frame[2 + k] = static_cast<unsigned char>(static_cast<uint32_t>(session) >> (24 - 8 * k));
    }
    testing_support::RawDatagrams datagrams(server, local);
    datagrams.send(frame);
    const testing_support::Bytes answer = datagrams.next();
    return answer.size() < 3 ? -1 : answer[2];
}

TEST_F(HostileClients, OnlyWhatTheRoomServiceSawIsSettledAndOnlyOnce) {
    const Player master = player("master");
    const Player leaver = player("leaver");
    const Player stranger = player("stranger");
    const Player returner = player("returner");
    // The table of three: the master and two guests sit down and the game starts; one guest
    // leaves during it, the other leaves and comes back, and the master stops it.
    auto masterRoom = seat(server.address(), master.online, master.ticket);
    auto leaverRoom = seat(server.address(), leaver.online, leaver.ticket);
    auto returnerRoom = seat(server.address(), returner.online, returner.ticket);
    const std::string seats = R"({"0":")" + master.online + R"(","1":")" + leaver.online + R"(","2":")" +
                              returner.online + R"(","3":""})";
    const std::string properties = R"({"maxplayers":"3","betusingcoins":"1","deposite":"100",)"
                                   R"("gamerule":"[20, 15, 10, 1, 2, 3, 4, 5]","players_stored":)" +
                                   quoted(seats) + "}";
    masterRoom->request(6, R"({"name":"t","owner":")" + master.online +
                               R"(","maxUsers":3,"turnTime":0,"properties":)" + quoted(properties) + "}");
    ASSERT_EQ(masterRoom->expect(1, 6).result, 0);
    const auto enter = [](RawClient& member) {
        member.request(7, R"({"id":"1"})");
        ASSERT_EQ(member.expect(1, 7).result, 0);
    };
    const auto leave = [](RawClient& member) {
        member.request(10, R"({"id":"1"})");
        ASSERT_EQ(member.expect(1, 10).result, 0);
    };
    for (RawClient* member : {masterRoom.get(), leaverRoom.get(), returnerRoom.get()}) {
        enter(*member);
    }
    masterRoom->request(66, R"({"isDefaultLogic":false,"nextTurn":""})");
    ASSERT_EQ(masterRoom->expect(1, 66).result, 0);
    masterRoom->request(31, R"({"moveData":"thrown","nextTurn":""})");
    ASSERT_EQ(masterRoom->expect(1, 31).result, 0);
    leave(*leaverRoom);
    leave(*returnerRoom);
    enter(*returnerRoom);
    advanceRooms(std::chrono::minutes(1), {masterRoom.get(), returnerRoom.get()});
    masterRoom->request(67, "{}");
    ASSERT_EQ(masterRoom->expect(1, 67).result, 0);

    // At 100 a point with two other players, a player who left can lose at most 105 points for his
    // hand and 3 x 20 for each other player's bombs, and gain at most 3 x 20 from each with his own.
    const int64_t largestLoss = -(105 + 120) * 100;
    const int64_t largestGain = 120 * 100;
    struct Attack {
        const char* what;
        const Player& caller;
        std::vector<std::pair<std::string, int64_t>> changes;
    };
    const Attack attacks[] = {
        {"a stranger charges the leaver", stranger, {{leaver.online, largestLoss}}},
        {"a stranger credits himself", stranger, {{stranger.online, largestGain}}},
        {"the master credits himself", master, {{master.online, largestGain}}},
        {"the master credits a stranger", master, {{stranger.online, largestGain}}},
        {"a loss above the game's bound", master, {{leaver.online, largestLoss - 100}}},
        {"a gain above the game's bound", master, {{leaver.online, largestGain + 100}}},
        {"the largest change there is", master, {{leaver.online, -2147483647}}},
        {"a player who came back and settles his own game", master, {{returner.online, -100}}},
    };
    for (const Attack& attack : attacks) {
        EXPECT_EQ(report(attack.caller, attack.changes), 400) << attack.what;
    }
    for (const Player* who : {&master, &leaver, &stranger, &returner}) {
        EXPECT_EQ(coins(*who), 20000) << who->device << " after the attacks";
    }
    serverStillServes();

    // The master's honest report pays, once.
    EXPECT_EQ(report(master, {{leaver.online, -6500}}), 200);
    EXPECT_EQ(report(master, {{leaver.online, -6500}}), 400) << "a second settlement of the game";
    EXPECT_EQ(coins(leaver), 13500);
    EXPECT_EQ(coins(master), 20000);
    serverStillServes();
}

TEST_F(HostileClients, ASettlementTakesItsBoundFromAStakeTheGameOffers) {
    const TableOfTwo two = tableOfTwo();
    // A stake that no room of the game has is a record the clients wrote, and it settles nothing.
    for (const char* deposit : {"2147483647", "60000", "99"}) {
        playGame(two.seats(), {1}, {.deposit = deposit});
        EXPECT_EQ(report(two.master, {{two.leaver.online, -100}}), 400) << "at " << deposit;
    }
    EXPECT_EQ(coins(two.leaver), 20000);
    // At the highest stake, 50,000, a player who left a game of two loses at most 105 points for
    // his hand and 3 x 20 for the other's bombs.
    playGame(two.seats(), {1}, {.deposit = "50000"});
    EXPECT_EQ(report(two.master, {{two.leaver.online, -165 * 50000 - 1}}), 400);
    EXPECT_EQ(report(two.master, {{two.leaver.online, -2147483647 - 1}}), 400);
    EXPECT_EQ(report(two.master, {{two.leaver.online, -15000}}), 200);
    EXPECT_EQ(coins(two.leaver), 5000);
}

TEST_F(HostileClients, AnAccountIsSettledOnceWhateverTheNamesItSitsUnder) {
    const Player master = player("master");
    const Player victim = player("victim");
    // The victim's user name stands for his account as his display name does; a name that carries
    // his player id under a social name that is not his stands for nobody.
    const std::string byUserName = withUserName(victim, "victimuser");
    const std::string byId = capsa::base64Encode("Imp@fbuser#!$" + login("victim").text("PlayFabId"));
    auto masterRoom = seat(server.address(), master.online, master.ticket);
    auto victimRoom = seat(server.address(), victim.online, victim.ticket);
    auto userNameRoom = seat(server.address(), byUserName, victim.ticket);
    auto idRoom = seat(server.address(), byId, victim.ticket);
    const std::vector<Sitter> table{{masterRoom.get(), master.online},
                                    {victimRoom.get(), victim.online},
                                    {userNameRoom.get(), byUserName},
                                    {idRoom.get(), byId}};
    // The other names leave; the victim himself stays at the table to the end.
    playGame(table, {2, 3});
    EXPECT_EQ(report(master, {{byUserName, -100}}), 400) << "an account that also sat to the end";
    EXPECT_EQ(report(master, {{byId, -100}}), 200) << "a name of nobody, skipped";
    EXPECT_EQ(coins(victim), 20000);
    // He leaves under both names: neither of them, nor both, settle him.
    playGame(table, {1, 2});
    EXPECT_EQ(report(master, {{victim.online, -100}, {byUserName, -100}}), 400) << "one account named twice";
    EXPECT_EQ(report(master, {{victim.online, -100}}), 400) << "an account that also left under another name";
    EXPECT_EQ(coins(victim), 20000);
    // At a table where he sits under his one name, his leaving is settled, once.
    playGame({table[0], table[1]}, {1});
    EXPECT_EQ(report(master, {{victim.online, -100}}), 200);
    EXPECT_EQ(report(master, {{victim.online, -100}}), 400);
    EXPECT_EQ(coins(victim), 19900);
    serverStillServes();
}

TEST_F(HostileClients, OnlyAGameThatWasPlayedIsSettled) {
    const TableOfTwo two = tableOfTwo();
    struct Unplayed {
        const char* what;
        GamePlay play;
    };
    // A game of two takes at least five turns: the winner's thirteen cards go in three plays.
    const Unplayed unplayed[] = {
        {"no card played", {.cardsPlayed = false}},
        {"stopped at once", {.length = std::chrono::seconds(0)}},
        {"shorter than a game of two", {.length = std::chrono::seconds(4)}},
        {"still running", {.stopped = false}},
    };
    for (const Unplayed& game : unplayed) {
        const std::string room = playGame(two.seats(), {1}, game.play);
        EXPECT_EQ(report(two.master, {{two.leaver.online, -100}}), 400) << game.what;
        if (!game.play.stopped) {
            two.masterRoom->request(67, "{}");
            ASSERT_EQ(two.masterRoom->expect(1, 67).result, 0);
        }
    }
    EXPECT_EQ(coins(two.leaver), 20000);
    playGame(two.seats(), {1}, {.length = std::chrono::seconds(5)});
    EXPECT_EQ(report(two.master, {{two.leaver.online, -100}}), 200);
    EXPECT_EQ(coins(two.leaver), 19900);
}

TEST_F(HostileClients, AClientStartsOnlyAFewGamesAMinute) {
    const Player master = player("master");
    auto masterRoom = seat(server.address(), master.online, master.ticket);
    masterRoom->request(6, R"({"name":"t","owner":")" + master.online + R"(","maxUsers":2,"turnTime":0})");
    ASSERT_EQ(masterRoom->expect(1, 6).result, 0);
    enterRoom(*masterRoom, "1");
    const auto startAndStop = [&] {
        masterRoom->request(66, R"({"isDefaultLogic":false,"nextTurn":""})");
        const int started = masterRoom->expect(1, 66).result;
        masterRoom->request(67, "{}");
        masterRoom->expect(1, 67);
        return started;
    };
    for (int game = 0; game < 10; ++game) {
        ASSERT_EQ(startAndStop(), 0) << "game " << game;
    }
    EXPECT_NE(startAndStop(), 0) << "an eleventh game in a minute";
    advanceRooms(std::chrono::minutes(1), {masterRoom.get()});
    EXPECT_EQ(startAndStop(), 0) << "a game a minute later";
}

TEST_F(HostileClients, ARoomLoginIsSignedWithThePlayersOwnKey) {
    const Player victim = player("victim");
    const Player thief = player("thief");
    const testing_support::Registration registered =
        testing_support::registerUser(server.address(), victim.online, victim.ticket);
    ASSERT_EQ(registered.status, 200);
    ASSERT_EQ(registered.roomKey.size(), 64U);
    const std::string thiefKey =
        testing_support::registerUser(server.address(), thief.online, thief.ticket).roomKey;
    struct Refused {
        const char* what;
        std::string name;
        std::string key;
    };
    const Refused refusals[] = {
        {"the game's key", victim.online, keys.realtimeSecretKey},
        {"another player's key", victim.online, thiefKey},
        {"no key", victim.online, ""},
        {"a name nobody registered", capsa::base64Encode("Nobody"), keys.realtimeSecretKey},
    };
    for (const Refused& refusal : refusals) {
        RawClient intruder(server.address());
        intruder.login(refusal.name, 0, refusal.key, keys.realtimeApiKey);
        EXPECT_EQ(intruder.next().result, 3) << refusal.what;
        EXPECT_TRUE(intruder.closedWithin(2000)) << refusal.what;
    }
    RawClient own(server.address());
    EXPECT_NE(own.loggedIn(victim.online, registered.roomKey, keys.realtimeApiKey), 0);
    serverStillServes();
}

TEST_F(HostileClients, ANameThatStandsForAPlayerIsRegisteredOnlyByHisOwnGame) {
    const Player victim = player("victim");
    const Player thief = player("thief");
    // His display name and his user name both stand for his account, as the settlement reads them.
    for (const std::string& name : {victim.online, withUserName(victim, "victimuser")}) {
        for (const std::string& ticket : {std::string(), thief.ticket, std::string("0123456789ABCDEF")}) {
            const testing_support::Registration stranger =
                testing_support::registerUser(server.address(), name, ticket);
            EXPECT_EQ(stranger.status, 403) << name << " with ticket " << ticket;
            EXPECT_TRUE(stranger.roomKey.empty()) << name << " with ticket " << ticket;
        }
        const testing_support::Registration own =
            testing_support::registerUser(server.address(), name, victim.ticket);
        ASSERT_EQ(own.status, 200) << name;
        ASSERT_EQ(own.roomKey.size(), 64U) << name;
        // Taken now: a stranger hears so and gets no key; the victim's other game gets his key.
        for (const std::string& ticket : {std::string(), thief.ticket}) {
            const testing_support::Registration late =
                testing_support::registerUser(server.address(), name, ticket);
            EXPECT_EQ(late.status, 400) << name << " with ticket " << ticket;
            EXPECT_TRUE(late.roomKey.empty()) << name << " with ticket " << ticket;
        }
        EXPECT_EQ(testing_support::registerUser(server.address(), name, victim.ticket).roomKey, own.roomKey);
        RawClient room(server.address());
        EXPECT_NE(room.loggedIn(name, own.roomKey, keys.realtimeApiKey), 0) << name;
    }
    // A name that stands for nobody is anyone's, as before.
    EXPECT_EQ(testing_support::registerUser(server.address(), capsa::base64Encode("Nobody")).status, 200);
    serverStillServes();
}

TEST_F(HostileClients, ANameIsSettledOnlyAsTheAccountThatRegisteredIt) {
    TableOfTwo two = tableOfTwo();
    const Player victim = player("victim");
    // A name its own player registered is settled as before.
    playGame(two.seats(), {1});
    EXPECT_EQ(report(two.master, {{two.leaver.online, -100}}), 200);
    EXPECT_EQ(coins(two.leaver), 19900);
    const auto displayName = [&](const Player& who, const std::string& name) {
        EXPECT_EQ(
            backend("UpdateUserTitleDisplayName", R"({"DisplayName":")" + name + "\"}", who.ticket).status,
            200);
    };
    // While the leaver shares the victim's display name, the victim's online name stands for
    // nobody, and the leaver registers it with no proof; then he takes his own name back.
    displayName(two.leaver, "Guest-victim");
    const testing_support::Registration squatted =
        testing_support::registerUser(server.address(), victim.online);
    ASSERT_EQ(squatted.status, 200);
    displayName(two.leaver, "Guest-leaver");
    auto underVictim = std::make_unique<RawClient>(server.address());
    ASSERT_NE(underVictim->loggedIn(victim.online, squatted.roomKey, keys.realtimeApiKey), 0);
    // The victim's own game still gets the key, but the name is not made his.
    EXPECT_EQ(testing_support::registerUser(server.address(), victim.online, victim.ticket).roomKey,
              squatted.roomKey);
    playGame({{two.masterRoom.get(), two.master.online}, {underVictim.get(), victim.online}}, {1});
    EXPECT_EQ(report(two.master, {{victim.online, -15000}}), 200) << "a name of nobody, skipped";
    EXPECT_EQ(coins(victim), 20000);
    serverStillServes();
}

// Whether the game shows a node whose name or text is that, within about that much game time.
bool shows(drive::DriveProcess& game, const std::string& what, int seconds) {
    for (int step = 0; step < seconds * 4; ++step) {
        if (game.ask("tree").find('"' + what + '"') != std::string::npos) {
            return true;
        }
        game.ask("wait 0.25");
    }
    return false;
}

TEST_F(HostileClients, ANameRegisteredBeforeThereWereRoomKeysGoesToTheFirstGameThatAsks) {
    // Ann's name was registered when the user service handed out no keys.
    server.stop();
    users::UserStore(folder.path() / "server" / "users.sqlite")
        .createAccount(capsa::base64Encode("Ann"), capsa::base64Encode("Ann"), "hash");
    ASSERT_TRUE(server.start());
    const auto lobbyOf = [&](const std::string& name) {
        auto game = systemtest::startGame(server.address(), folder.path() / name);
        EXPECT_EQ(game->ask("until MainMenuScene 60"), "ok");
        EXPECT_EQ(game->ask("set UserName Ann"), "ok");
        EXPECT_EQ(game->ask("open 13"), "ok CapsaLobbyScene");
        return game;
    };
    // Her game registers the name again, takes its key and reaches the room list.
    const auto ann = lobbyOf("ann");
    EXPECT_TRUE(shows(*ann, "room_create", 60)) << "the first game of Ann never reached the rooms";
    // Another game under her name gets no key, and its login is refused.
    const auto other = lobbyOf("other");
    EXPECT_TRUE(shows(*other, "Try again after finding an area with a better connection", 60));
    EXPECT_FALSE(shows(*other, "room_create", 1));
    serverStillServes();
}

TEST_F(HostileClients, ASocialLoginNeedsTheSecretOfTheGameThatTookTheUser) {
    const std::string url = "http://" + server.address() + ":" + std::to_string(systemtest::kHttpPort);
    desktop::ServerSocialDirectory first(url, folder.path() / "first");
    desktop::ServerSocialDirectory second(url, folder.path() / "second");
    ASSERT_TRUE(first.load());
    ASSERT_TRUE(second.load());
    const std::string ada = first.users().front().id;
    ASSERT_TRUE(first.available(ada));
    EXPECT_FALSE(first.accessToken(ada).empty());
    // The second game on this machine finds the user taken, and another one free.
    EXPECT_FALSE(second.available(ada));
    EXPECT_TRUE(second.available(second.users().at(1).id));
    EXPECT_TRUE(second.accessToken(ada).empty()) << "the second game logged in as the first game's user";

    // Straight to the server, without the secret or with a wrong one.
    for (const std::string& secret : {std::string(), std::string(64, 'A')}) {
        const Answer answer = post(server.address(), "/social/login",
                                   R"({"UserId":")" + ada + R"(","Secret":")" + secret + "\"}");
        EXPECT_EQ(answer.status, 403) << "secret \"" << secret << "\"";
        EXPECT_TRUE(answer.text("AccessToken").empty());
    }
    // The first game logs in again, in a new run, with the secret from its folder.
    desktop::ServerSocialDirectory again(url, folder.path() / "first");
    ASSERT_TRUE(again.load());
    EXPECT_FALSE(again.accessToken(ada).empty());
    // Only the secret's hash is on the server.
    const std::string secret = systemtest::readFile(folder.path() / "first" / ("social-" + ada + ".secret"));
    ASSERT_FALSE(secret.empty());
    for (const auto& file : std::filesystem::directory_iterator(folder.path() / "server")) {
        EXPECT_EQ(systemtest::readFile(file.path()).find(secret), std::string::npos) << file.path();
    }
    EXPECT_EQ(systemtest::readFile(server.logFile()).find(secret), std::string::npos);
    serverStillServes();
}

TEST_F(HostileClients, SessionGuessesAndForeignDatagramsTakeNoSession) {
    const Player victim = player("victim");
    const std::string victimKey =
        testing_support::registerUser(server.address(), victim.online, victim.ticket).roomKey;
    auto victimRoom = std::make_unique<RawClient>(server.address());
    const int32_t victimSession = victimRoom->loggedIn(victim.online, victimKey, keys.realtimeApiKey);
    // One guess a connection, even with the victim's key: the refusal closes it, and what was sent
    // behind it is not read.
    for (int connection = 0; connection < 20; ++connection) {
        RawClient guesser(server.address());
        for (int32_t guess = 1; guess <= 100; ++guess) {
            guesser.login(victim.online, connection * 100 + guess, victimKey, keys.realtimeApiKey);
        }
        EXPECT_EQ(guesser.next().result, 2);
        EXPECT_TRUE(guesser.closedWithin(2000)) << "connection " << connection << " stayed open";
    }
    victimRoom->request(63, "{}");
    EXPECT_EQ(victimRoom->expect(1, 63).result, 0) << "the victim lost his session";

    // The room clients here connect from 127.0.0.1: a datagram from another address that names
    // the live session cannot take its channel, one from the session's own address can.
    EXPECT_EQ(associate(server.address(), "127.0.0.2", victimSession), 2);
    EXPECT_EQ(associate(server.address(), "127.0.0.1", victimSession), 0);
    serverStillServes();
}

} // namespace
