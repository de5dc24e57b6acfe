// Chat, invitations and private rooms between separate game processes on one server, and a peer
// that says whatever the room service lets it say.

#include "hostbridge/Settings.h"
#include "tests/Classes/Capsa/Online/OnlineTable.h"
#include "tests/server/rooms/RawClient.h"
#include "tests/server/users/Registration.h"

#include <algorithm>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <regex>

using onlinetest::DriveClient;
using onlinetest::OnlineTable;
using onlinetest::ShownTree;

namespace {

constexpr double PanelSeconds = 0.5;
constexpr double BubbleSeconds = 5;
constexpr double AnswerSeconds = 10;
constexpr double RecordSeconds = 2;
constexpr double LobbySeconds = 60;

using PropertyMap = std::map<std::string, std::string>;

std::string jsonText(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// A JSON object of texts, as the room service takes and gives properties and requests.
std::string jsonObject(const PropertyMap& fields) {
    rapidjson::Document document(rapidjson::kObjectType);
    auto& allocator = document.GetAllocator();
    for (const auto& [key, value] : fields) {
        document.AddMember(
            rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator),
            rapidjson::Value(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator),
            allocator);
    }
    return jsonText(document);
}

// The texts of a JSON object; empty for anything else.
PropertyMap textsOf(const std::string& json) {
    PropertyMap texts;
    rapidjson::Document document;
    if (document.Parse(json.c_str()).HasParseError() || !document.IsObject()) {
        return texts;
    }
    for (const auto& member : document.GetObject()) {
        if (member.value.IsString()) {
            texts[member.name.GetString()] = member.value.GetString();
        }
    }
    return texts;
}

std::string repeated(const std::string& part, size_t times) {
    std::string text;
    for (size_t k = 0; k < times; ++k) {
        text += part;
    }
    return text;
}

std::vector<std::string> splitNames(const std::string& names) {
    std::vector<std::string> split;
    size_t start = 0;
    for (size_t end = names.find(';'); end != std::string::npos; end = names.find(';', start)) {
        split.push_back(names.substr(start, end - start));
        start = end + 1;
    }
    return split;
}

// A peer that speaks the room protocol itself, under a name it registered, and writes what it likes.
class RawPeer {
public:
    RawPeer(const std::string& address, const std::string& name)
        : m_client(address)
        , m_name(name) {
        const hostbridge::Settings settings;
        m_session = m_client.loggedIn(name, testing_support::registerUser(address, name).roomKey,
                                      settings.realtimeApiKey);
    }

    bool loggedIn() const { return m_session != 0; }
    const std::string& name() const { return m_name; }

    // The answer to one request, skipping the notifications before it.
    testing_support::Frame ask(unsigned char code, const PropertyMap& fields) {
        m_client.request(code, jsonObject(fields), m_session);
        return m_client.expect(1, code);
    }

    std::vector<std::string> roomIds() { return splitNames(textsOf(ask(17, {}).payload)["ids"]); }
    std::vector<std::string> lobbyUsers() {
        ask(2, {});
        return splitNames(textsOf(ask(23, {}).payload)["usernames"]);
    }
    PropertyMap properties(const std::string& room) {
        return textsOf(textsOf(ask(20, {{"id", room}}).payload)["properties"]);
    }
    bool join(const std::string& room) { return ask(7, {{"id", room}}).result == 0; }
    bool leave(const std::string& room) { return ask(10, {{"id", room}}).result == 0; }
    unsigned char write(const std::string& room, const PropertyMap& properties) {
        return ask(25, {{"id", room}, {"addOrUpdate", jsonObject(properties)}, {"remove", ""}}).result;
    }
    // Raw text as the properties, for what no JSON writer would make.
    unsigned char writeRaw(const std::string& room, const std::string& propertiesText) {
        return ask(25, {{"id", room}, {"addOrUpdate", propertiesText}, {"remove", ""}}).result;
    }
    unsigned char chat(const std::string& text) { return ask(12, {{"chat", text}}).result; }
    unsigned char tell(const std::string& to, const std::string& text) {
        return ask(30, {{"to", to}, {"chat", text}}).result;
    }
    // Answers the service's keepalive needs while the games are stepped.
    void keepAlive() { ask(63, {}); }

private:
    testing_support::RawClient m_client;
    std::string m_name;
    int32_t m_session = 0;
};

int64_t profileNumber(DriveClient& game, const std::string& key) {
    const std::string answer = game.ok("get " + key);
    return answer.size() > 3 ? std::atoll(answer.c_str() + 3) : -1;
}

// The private room's clock as "mm:ss", read back as seconds; -1 when none shows.
int64_t privateClockSeconds(const ShownTree& tree) {
    static const std::regex clock(R"((\d{2,}):(\d{2}))");
    for (const auto& node : tree.nodes()) {
        std::smatch parts;
        if (node.className == "Label" && std::regex_match(node.text, parts, clock)) {
            return std::stoll(parts[1]) * 60 + std::stoll(parts[2]);
        }
    }
    return -1;
}

bool showsText(const ShownTree& tree, const std::string& part) {
    return std::any_of(tree.nodes().begin(), tree.nodes().end(),
                       [&](const auto& node) { return node.text.find(part) != std::string::npos; });
}

TEST(OnlineSocial, ChatPictureShowsAtTheSendersSeatOnEveryClientAndTheSecondPressCloses) {
    OnlineTable table("chat");
    ASSERT_TRUE(table.serverReady());
    table.addPlayer();
    table.addPlayer();
    table.seatEveryone(2);
    ASSERT_FALSE(::testing::Test::HasFailure());
    DriveClient& sender = table.client(1);
    // Seated but not yet dealt: chat, emoticons and reselect wait for the cards.
    const ShownTree seated = sender.tree();
    const bool dealt = std::any_of(seated.nodes().begin(), seated.nodes().end(),
                                   [](const auto& node) { return node.name.rfind("card_", 0) == 0; });
    ASSERT_FALSE(dealt) << "dealt already";
    EXPECT_FALSE(seated.has("emoji"));
    EXPECT_FALSE(seated.has("chat"));
    // The game starts by itself once the room is full, after its countdown.
    ASSERT_TRUE(table.stepUntil([&] { return sender.tree().has("emoji"); }, LobbySeconds));
    EXPECT_TRUE(sender.tree().has("chat"));

    // The same button twice closes its panel; the other button replaces it.
    sender.ok("tap emoji");
    sender.ok(fmt::format("wait {}", PanelSeconds));
    ASSERT_TRUE(sender.tree().has("emoji_pick"));
    sender.ok("tap emoji");
    sender.ok(fmt::format("wait {}", PanelSeconds));
    EXPECT_FALSE(sender.tree().has("emoji_pick"));
    sender.ok("tap emoji");
    sender.ok("tap chat");
    sender.ok(fmt::format("wait {}", PanelSeconds));
    const ShownTree panel = sender.tree();
    const auto picks = panel.all("emoji_pick");
    ASSERT_GE(picks.size(), 3U);
    EXPECT_TRUE(picks[0]->picture.find("/chat/chat_") != std::string::npos) << picks[0]->picture;
    const std::string picture = picks[2]->picture;
    sender.tapAt(picks[2]->midX(), picks[2]->midY());

    const auto everyoneShows = [&] {
        for (size_t k = 0; k < table.size(); ++k) {
            const ShownTree tree = table.client(k).tree();
            const auto* bubble = tree.find("chat_bubble");
            if (bubble == nullptr || bubble->picture != picture) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(table.stepUntil(everyoneShows, BubbleSeconds)) << picture;
    EXPECT_FALSE(sender.tree().has("emoji_pick")) << "the panel stays open after a pick";
    // The sender's bubble stands at his own seat, the lowest on his screen and not on the other's.
    const ShownTree senderTree = sender.tree();
    const ShownTree otherTree = table.client(0).tree();
    const auto* own = senderTree.find("chat_bubble");
    const auto* other = otherTree.find("chat_bubble");
    ASSERT_TRUE(own != nullptr && other != nullptr);
    EXPECT_LT(own->midY(), other->midY());
}

TEST(OnlineSocial, PrivateRoomClockSellsTimeAndGemsGoBackWhenTheRoomRefusesIt) {
    OnlineTable table("private");
    ASSERT_TRUE(table.serverReady());
    DriveClient& owner = table.addPlayer();
    owner.ok("set UserGems 8");
    table.createRoom(owner, 2, true);
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(profileNumber(owner, "UserGems"), 3);
    int64_t left = -1;
    ASSERT_TRUE(
        table.stepUntil([&] { return (left = privateClockSeconds(owner.tree())) >= 0; }, AnswerSeconds));
    EXPECT_GT(left, 3500);
    EXPECT_LE(left, 3600);

    owner.ok("tap private_clock");
    ASSERT_TRUE(showsText(owner.tree(), "Chip in 3 diamonds to add 60 minutes to play!"));
    owner.ok("tap action");
    EXPECT_EQ(profileNumber(owner, "UserGems"), 0);
    ASSERT_TRUE(table.stepUntil([&] { return privateClockSeconds(owner.tree()) > 7100; }, AnswerSeconds));
    // The room took it: the gems stay spent.
    table.stepAll(2);
    EXPECT_EQ(profileNumber(owner, "UserGems"), 0);

    owner.ok("tap private_clock");
    owner.ok("tap action");
    EXPECT_TRUE(showsText(owner.tree(), "Not enough diamonds, please buy diamonds!"));
    owner.ok("tap close");
    table.stepAll(1);

    // With the service gone the room cannot take the new end: the gems come back.
    owner.ok("set UserGems 3");
    owner.ok("tap private_clock");
    table.stopServer();
    table.stepAll(2);
    owner.ok("tap action");
    table.stepAll(1);
    EXPECT_EQ(profileNumber(owner, "UserGems"), 3);
}

TEST(OnlineSocial, PrivateRoomRefusedByTheServiceGivesItsGemsBack) {
    OnlineTable table("refused");
    ASSERT_TRUE(table.serverReady());
    DriveClient& owner = table.addPlayer();
    owner.ok("set UserGems 5");
    owner.ok("tap room_create");
    owner.ok(fmt::format("wait {}", PanelSeconds));
    const ShownTree dialog = owner.tree();
    const auto* toggle = dialog.find("BUTTON_PRIVATE_ROOM");
    ASSERT_TRUE(toggle != nullptr);
    owner.tapAt(toggle->midX(), toggle->midY());
    table.stopServer();
    table.stepAll(2);
    owner.ok("tap create_room");
    EXPECT_TRUE(
        table.stepUntil([&] { return showsText(owner.tree(), "Create Room Failed"); }, AnswerSeconds));
    EXPECT_EQ(profileNumber(owner, "UserGems"), 5);
}

// Two players at two tables invite a third in the lobby; he turns the later one down and takes the
// earlier one, which must bring him to the earlier inviter's room.
TEST(OnlineSocial, EachInvitationAlertAnswersItsOwnInviterAndRoom) {
    OnlineTable table("invite");
    ASSERT_TRUE(table.serverReady());
    DriveClient& first = table.addPlayer();
    DriveClient& guest = table.addPlayer();
    DriveClient& second = table.addPlayer();
    // Both sit down first, so that the guest is the only player left in the lobby to invite.
    table.createRoom(first, 2);
    table.createRoom(second, 2);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const auto invite = [&](DriveClient& host) {
        host.ok("tap invite1");
        ASSERT_TRUE(table.stepUntil([&] { return host.tree().has("invite_user"); }, AnswerSeconds))
            << host.label() << " sees nobody to invite";
        host.ok("tap invite_user");
        ASSERT_TRUE(table.stepUntil([&] { return guest.tree().has("invitation"); }, AnswerSeconds));
    };
    invite(first);
    const size_t before = guest.tree().all("invitation").size();
    invite(second);
    ASSERT_TRUE(
        table.stepUntil([&] { return guest.tree().all("invitation").size() > before; }, AnswerSeconds));
    // The later alert lies on top: turn it down, then accept the earlier one below it.
    guest.ok("tap actionNo");
    guest.ok(fmt::format("wait {}", PanelSeconds));
    guest.ok("tap action");
    ASSERT_TRUE(table.stepUntil([&] { return guest.tree().hasClass("CapsaGameScene"); }, LobbySeconds));
    // The first table fills (its invite button goes); the second still waits for a player.
    EXPECT_TRUE(table.stepUntil([&] { return !first.tree().has("invite1"); }, AnswerSeconds));
    EXPECT_TRUE(second.tree().has("invite1"));
}

// The list is open when the room fills: it goes with its cells, so that the next list the master
// opens draws into a grid that lives.
TEST(OnlineSocial, TheInviteListClosesWithItsCellsWhenTheRoomFills) {
    OnlineTable table("invitelist");
    ASSERT_TRUE(table.serverReady());
    DriveClient& master = table.addPlayer();
    DriveClient& joiner = table.addPlayer();
    table.addPlayer();
    table.createRoom(master, 2);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const auto openList = [&] {
        ASSERT_TRUE(table.stepUntil([&] { return master.tree().enabled("invite1"); }, LobbySeconds));
        master.ok("tap invite1");
        ASSERT_TRUE(
            table.stepUntil([&] { return master.tree().all("invite_user").size() == 2; }, AnswerSeconds))
            << "the list does not show the two players in the lobby";
    };
    openList();
    ASSERT_FALSE(::testing::Test::HasFailure());
    table.joinShownRoom(1);
    ASSERT_TRUE(table.stepUntil([&] { return !master.tree().hasClass("CapsaInviteList"); }, AnswerSeconds))
        << "the full room kept its invite list";
    // Before the countdown ends and the cards are dealt, which would hold him to the game.
    joiner.ok("tap back");
    ASSERT_TRUE(table.stepUntil([&] { return joiner.tree().has("room_create"); }, LobbySeconds));
    openList();
    ASSERT_FALSE(::testing::Test::HasFailure());
    master.ok("tap invite_user");
    EXPECT_TRUE(table.stepUntil([&] { return !master.tree().enabled("invite_user"); }, AnswerSeconds));
    EXPECT_TRUE(master.running());
}

// A private room is reached only by invitation; one that bets no coins lets in a player of any purse.
TEST(OnlineSocial, AnInvitationToARoomWithoutCoinBetsTakesAPlayerWithFewCoins) {
    OnlineTable table("nocoins");
    ASSERT_TRUE(table.serverReady());
    DriveClient& host = table.addPlayer();
    DriveClient& guest = table.addPlayer();
    host.ok("set UserGems 5");
    table.createRoom(host, 2, true, false);
    ASSERT_FALSE(::testing::Test::HasFailure());
    // A coin room of this stake would ask 10,000.
    guest.ok("set UserCoins 50");
    table.inviteFromTable(0, 1, 1);
    ASSERT_FALSE(::testing::Test::HasFailure());
    EXPECT_EQ(profileNumber(guest, "UserCoins"), 50);
}

// A peer in the lobby sends invitations of its own making: a stake that lies about the room's,
// and texts that are not invitations at all.
TEST(OnlineSocial, InvitationCoinsAreCheckedAgainstTheRoomsRealStake) {
    OnlineTable table("stake");
    ASSERT_TRUE(table.serverReady());
    DriveClient& host = table.addPlayer();
    DriveClient& guest = table.addPlayer();
    table.createRoom(host, 2);
    ASSERT_FALSE(::testing::Test::HasFailure());
    // The room asks 100 coins a point: 10,000 to join.
    guest.ok("set UserCoins 9999");

    RawPeer peer(table.serverAddress(), "TWFsbG9yeQ==");
    ASSERT_TRUE(peer.loggedIn());
    const auto rooms = peer.roomIds();
    ASSERT_EQ(rooms.size(), 1U);
    const auto lobby = peer.lobbyUsers();
    std::vector<std::string> others;
    std::copy_if(lobby.begin(), lobby.end(), std::back_inserter(others),
                 [&](const std::string& name) { return name != peer.name(); });
    ASSERT_EQ(others.size(), 1U);
    const std::string& target = others[0];
    for (const std::string& text :
         {std::string("#@inv@#"), std::string("#@inv@##@deposite@#"),
          "#@inv@#" + rooms[0] + "#@deposite@#99999999999999999999999",
          "#@inv@#" + rooms[0] + "#@deposite@#-7", "#@inv@#" + std::string(12000, 'R'),
          std::string("#@acp@#"), std::string("#@monitor_user@#x#@monitor_time@#1")}) {
        EXPECT_EQ(peer.tell(target, text), 0);
        peer.keepAlive();
        table.stepAll(0.25);
        // Whatever alert it brought is put away; most bring none.
        guest.ask("tap close");
        guest.ask("tap actionNo");
    }
    table.stepAll(1);
    ASSERT_TRUE(guest.running());
    EXPECT_FALSE(guest.tree().hasClass("CapsaGameScene"));

    EXPECT_EQ(peer.tell(target, "#@inv@#" + rooms[0] + "#@deposite@#0"), 0);
    ASSERT_TRUE(table.stepUntil([&] { return guest.tree().has("invitation"); }, AnswerSeconds));
    guest.ok("tap action");
    EXPECT_TRUE(
        table.stepUntil([&] { return showsText(guest.tree(), "need to have 10000 coins"); }, AnswerSeconds));
    table.stepAll(2);
    EXPECT_FALSE(guest.tree().hasClass("CapsaGameScene"));
}

// A peer sits down at a table and writes damaged records and chats to it through the real room
// service. Nobody may crash, and once it has gone the table plays a whole game.
TEST(OnlineSocial, HostileRecordsAndChatsCrashNobodyAndTheGameGoesOn) {
    OnlineTable table("hostile");
    ASSERT_TRUE(table.serverReady());
    DriveClient& master = table.addPlayer();
    table.createRoom(master, 3);
    ASSERT_FALSE(::testing::Test::HasFailure());

    RawPeer peer(table.serverAddress(), "SG9zdGlsZQ==");
    ASSERT_TRUE(peer.loggedIn());
    const auto rooms = peer.roomIds();
    ASSERT_EQ(rooms.size(), 1U);
    const std::string& room = rooms[0];
    // Its player card claims more than any field holds and a picture off the local disk.
    EXPECT_EQ(
        peer.ask(22,
                 {{"name", peer.name()},
                  {"data", R"({"level":99999999999999,"gold":-99999999999999,"url":"file:///etc/passwd"})"}})
            .result,
        0);
    ASSERT_TRUE(peer.join(room));
    // The master gives the peer a seat and writes the record with it.
    PropertyMap good;
    ASSERT_TRUE(table.stepUntil(
        [&] {
            good = peer.properties(room);
            return good["players"].find(peer.name()) != std::string::npos;
        },
        AnswerSeconds));

    // The peer's own chat picture comes through, as any player's would, before it turns hostile.
    EXPECT_EQ(peer.chat("#chatemojiui/Capsa/chatemoji/emoji/emoji_07.png"), 0);
    EXPECT_TRUE(table.stepUntil(
        [&] {
            const ShownTree tree = master.tree();
            const auto* bubble = tree.find("chat_bubble");
            return bubble != nullptr && bubble->picture == "ui/Capsa/chatemoji/emoji/emoji_07_show.png";
        },
        BubbleSeconds));
    table.stepAll(BubbleSeconds);

    const auto damaged = [&](const PropertyMap& changes) {
        PropertyMap record = good;
        for (const auto& [key, value] : changes) {
            record[key] = value;
        }
        return record;
    };
    const std::string huge(3500, 'W');
    const std::vector<PropertyMap> records = {
        // Cards out of range, repeated and of the wrong type, in a game said to be running.
        {{"state", "5"},
         {"cards",
          R"({"0":[99,-1,7,7,7,2147483647,1e300,"x",null,[1]],"1":[52,53],"2":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]})"},
         {"throwncards", R"({"0":[51,51,51,51,51,51,51],"1":[-2147483648],"2":"12"})"}},
        {{"maxplayers", "9"}, {"players", R"({"0":"a","1":"b","2":"c","3":"d"})"}},
        {{"maxplayers", "0"}},
        {{"maxplayers", "1"}},
        {{"maxplayers", "-3"}},
        {{"maxplayers", "4294967298"}},
        {{"maxplayers", "zwei"}},
        // Stake, points, times and states that overflow their fields.
        {{"deposite", "4294967295"},
         {"gamerule", "[2147483647,-2147483648,1e30,9999999999999,\"x\",null,{},[],1,2,3]"},
         {"room_create_room", "99999999999999999"},
         {"state", "-2147483649"},
         {"maxtime", "1e39"}},
        {{"deposite", "-1"}, {"maxtime", "nan"}, {"state", "2147483647"}},
        // Text that is not the JSON it should be.
        {{"players", "{not json"},
         {"cards", "[[["},
         {"kickout", "\"x\""},
         {"gamerule", "{}"},
         {"players_stored", "null"},
         {"throwncards", "{\"0\":{\"0\":[1]}}"}},
        // Huge texts where names go.
        {{"winner", huge},
         {"firstturn", huge},
         {"nextturn", huge},
         {"owner", repeated("\u202e\U0001F0A1", 300)}},
    };
    for (const auto& changes : records) {
        EXPECT_EQ(peer.write(room, damaged(changes)), 0);
        table.stepAll(0.5);
        ASSERT_TRUE(master.running()) << "after " << jsonObject(changes).substr(0, 200);
    }
    // A property map that is not even an object reaches nobody.
    EXPECT_NE(peer.writeRaw(room, "[1,2,3]"), 0);

    const std::vector<std::string> chats = {
        "#chatemoji../../../../etc/passwd",
        // Pictures that exist, but are none of the panel's.
        "#chatemojiui/MainMenu/big_coin.png",
        "#chatemojiui/Capsa/chatemoji/chat/../../../MainMenu/big_coin.png",
        "#chatemojiui/Capsa/chatemoji/chat_panel_bg.png",
        "#chatemojiui/Capsa/chatemoji/chat/chat_99.png",
        "#chatemojiui/Capsa/chatemoji/emoji/chat_01.png",
        "#chatemojiui/Capsa/chatemoji/chat/chat_01.png/../../../../secret.png",
        "#chatemoji/ui/Capsa/chatemoji/chat/chat_01.png",
        "#chatemoji",
        "#chatemoji" + std::string(12000, 'e'),
        R"({"TYPE":"CLEARTHROWN"})",
        std::string("#chatemoji\0ui/Capsa/chatemoji/chat/chat_01.png", 46),
        repeated("\u202e", 100) + "#chatemojiui/Capsa/chatemoji/chat/chat_01.png",
    };
    // Each is looked at on its own: a later chat would take an earlier bubble away.
    EXPECT_EQ(peer.write(room, good), 0);
    for (const std::string& text : chats) {
        EXPECT_EQ(peer.chat(text), 0) << text.substr(0, 80);
        table.stepAll(0.5);
        ASSERT_TRUE(master.running()) << text.substr(0, 80);
        EXPECT_FALSE(master.tree().has("chat_bubble")) << "showed " << text.substr(0, 80);
    }
    const std::string missing = master.ok("missing");
    EXPECT_EQ(missing.find("passwd"), std::string::npos) << missing;
    EXPECT_EQ(missing.find("secret"), std::string::npos) << missing;

    ASSERT_TRUE(master.tree().hasClass("CapsaGameScene"));
    EXPECT_EQ(peer.write(room, good), 0);

    // The peer goes; two players take its seat and the free one, and the game goes on to the end.
    ASSERT_TRUE(peer.leave(room));
    table.stepAll(1);
    for (size_t k = 1; k <= 2; ++k) {
        DriveClient& joiner = table.addPlayer();
        ASSERT_TRUE(table.stepUntil([&] { return joiner.tree().has("room_play"); }, LobbySeconds));
        joiner.ok("tap room_play");
        joiner.ok("until CapsaGameScene 30");
        (void)k;
    }
    const auto shown = table.playToResult({0, 1, 2});
    ASSERT_FALSE(::testing::Test::HasFailure());
    for (size_t k = 1; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k], shown[0]) << "client " << k << " shows other scores";
    }
    const int32_t sum = std::accumulate(shown[0].begin(), shown[0].end(), 0,
                                        [](int32_t total, const auto& row) { return total + row.score; });
    EXPECT_EQ(sum, 0);
}

// The master of a full private room has asked for the start; a record then says the room is no
// longer full with the start still asked for. The guest is told again to wait for the master.
TEST(OnlineSocial, AStartAskedForInARoomNoLongerFullShowsTheWaitingText) {
    constexpr const char* kWait = "Please wait Master Room to start the game...";
    OnlineTable table("start_requested");
    ASSERT_TRUE(table.serverReady());
    DriveClient& master = table.addPlayer();
    master.ok("set UserGems 8");
    table.createRoom(master, 3, true);
    table.addPlayer();
    table.inviteFromTable(0, 1, 1);
    ASSERT_FALSE(::testing::Test::HasFailure());
    DriveClient& guest = table.client(1);

    // The third seat goes to a peer that speaks the protocol itself.
    RawPeer peer(table.serverAddress(), "UGVlcg==");
    ASSERT_TRUE(peer.loggedIn());
    ASSERT_EQ(
        peer.ask(22, {{"name", peer.name()}, {"data", R"({"level":1,"gold":1000000,"url":""})"}}).result, 0);
    const auto rooms = peer.roomIds();
    ASSERT_EQ(rooms.size(), 1U);
    const std::string& room = rooms[0];
    ASSERT_TRUE(peer.join(room));
    ASSERT_TRUE(table.stepUntil([&] { return master.tree().enabled("start"); }, LobbySeconds))
        << "the room never filled";
    EXPECT_TRUE(showsText(guest.tree(), kWait));
    master.ok("tap start");
    ASSERT_TRUE(table.stepUntil([&] { return !showsText(guest.tree(), kWait); }, AnswerSeconds))
        << "the start hid nothing";

    PropertyMap record = peer.properties(room);
    ASSERT_EQ(record["state"], "1");
    // The seat is free in both lists: nobody holds it for the game to come either.
    for (const char* key : {"players", "players_stored"}) {
        const std::string seated = record[key];
        const size_t at = seated.find(peer.name());
        ASSERT_NE(at, std::string::npos) << key << " " << seated;
        record[key] = seated.substr(0, at) + seated.substr(at + peer.name().size());
    }
    ASSERT_EQ(peer.write(room, record), 0);
    // At once, not only when the countdown (10 s) has run out and set the room back to waiting.
    EXPECT_TRUE(table.stepUntil([&] { return showsText(guest.tree(), kWait); }, RecordSeconds));
}
} // namespace
