/*
 * Plays whole games between several game processes on one server, steering them by taps and
 * judging them by the trees they show. Waiting is a loop that tests a condition, steps each
 * remaining game a little and tests again. Players are added first, then seated through a created
 * room that the others join or are invited to, and then played to a result whose rows can be
 * checked against the balances. m_clients and m_gone share their indexes, so a dropped game keeps
 * its place and is only left out of the stepping.
 */
#include "tests/Classes/Capsa/Online/OnlineTable.h"

#include "platform/engine/Base64.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <random>
#include <rapidjson/document.h>

namespace onlinetest {

namespace {

constexpr int ServerHttpPort = 12347;
// Time limits are counted in these steps: 60 seconds are 240 rounds and 900 seconds are 3600. The
// short waits inside a turn are not counted.
constexpr double StepSeconds = 0.25;
constexpr double SelectSeconds = 0.15;
constexpr double LobbySeconds = 60;
constexpr double TutorialEntranceSeconds = 1;
constexpr double GameSeconds = 900;
// A card left of the next one in the fan shows its left half only.
constexpr float VisibleShare = 0.25F;
// A selected card stands a quarter of its height above the hand; half of that tells it apart.
constexpr float RaisedShare = 0.125F;
// Far above the stake of the first city, so that no game runs short.
constexpr int64_t RichLevel = 20;

// The position in each array is the card's strength, from which cardNumberOfName builds its
// number, so neither may be reordered.
const char* const RankNames[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2"};
const char SuitNames[] = {'D', 'C', 'H', 'S'};

} // namespace

int32_t cardNumberOfName(const std::string& name) {
    // The shortest valid name, such as "card_3D", has seven characters: five of prefix, one of
    // rank and one of suit.
    if (!name.starts_with("card_") || name.size() < 7) {
        return -1;
    }
    // The rank is what lies between prefix and suit: "card_10H" has 8 characters, so two are
    // taken, "10". That is weight 7, and H is suit 2, giving 7 * 4 + 2 = 30. The numbers run from
    // 0 for 3D to 51 for 2S.
    const std::string rank = name.substr(5, name.size() - 6);
    const char suit = name.back();
    for (int32_t weight = 0; weight < 13; ++weight) {
        if (rank != RankNames[weight]) {
            continue;
        }
        for (int32_t s = 0; s < 4; ++s) {
            if (SuitNames[s] == suit) {
                return weight * 4 + s;
            }
        }
    }
    return -1;
}

// shown runs parallel to shownBy and before to settled. shownBy must name at least one client,
// since the first one's rows are the measure for the rest.
void expectOneSettlement(OnlineTable& table, const std::vector<size_t>& shownBy,
                         const std::vector<std::vector<ResultRow>>& shown, const std::vector<size_t>& settled,
                         const std::vector<int64_t>& before) {
    ASSERT_EQ(shown.size(), shownBy.size());
    ASSERT_FALSE(shown[0].empty());
    for (size_t k = 1; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k], shown[0]) << "client " << shownBy[k] << " shows other scores";
    }
    int32_t sum = 0;
    std::vector<int64_t> rowChanges;
    for (const ResultRow& row : shown[0]) {
        sum += row.score;
        // A score of -7 stands for a change of -700 coins at a deposit of 100.
        rowChanges.push_back(row.score * OnlineTable::Deposit);
    }
    EXPECT_EQ(sum, 0);
    for (size_t k = 0; k < settled.size(); ++k) {
        const int64_t change = table.coins(table.client(settled[k])) - before[k];
        const auto row = std::find(rowChanges.begin(), rowChanges.end(), change);
        if (row == rowChanges.end()) {
            ADD_FAILURE() << table.client(settled[k]).label() << " changed by " << change
                          << ", which no free row shows";
            continue;
        }
        // A matched row is used up, so two players cannot claim the same one: with changes of 300,
        // -100, -100 and -100, three losers need three rows. Rows left over at the end are
        // accepted, as settled may leave out a player who went away.
        rowChanges.erase(row);
    }
}

OnlineTable::OnlineTable(const std::string& testName) {
    std::random_device device;
    // The random suffix keeps runs of the same test in separate folders.
    m_work = std::filesystem::temp_directory_path() / fmt::format("capsa_{}_{:08x}", testName, device());
    std::filesystem::create_directories(m_work);
    // The sanitizer build has no pictures of its own.
    setenv("CASINO_RESOURCES_DIR", CASINO_RESOURCES, 0);
    m_server = std::make_unique<ServerUnderTest>(CASINO_SERVER_PROGRAM, (m_work / "server").string());
}

OnlineTable::~OnlineTable() {
    // The games go first, then the server they talk to, and only then the folder with their data
    // and logs.
    m_clients.clear();
    m_server.reset();
    // The logs of a failed test stay for reading.
    if (!::testing::Test::HasFailure()) {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_work, ignored);
    } else {
        std::fprintf(stderr, "logs of the games are in %s\n", m_work.c_str());
    }
}

// The reference stays valid when more players are added, because the vector holds pointers and not
// the games themselves. The folder name carries the index, and serverCoins finds the player's
// files by it.
DriveClient& OnlineTable::addPlayer(int64_t coins, const Visits& visits) {
    const size_t index = m_clients.size();
    const std::string folder = (m_work / fmt::format("player{}", index)).string();
    m_clients.push_back(std::make_unique<DriveClient>(CASINO_DRIVE_PROGRAM, folder, m_server->address(),
                                                      static_cast<uint32_t>(index + 1),
                                                      fmt::format("player {}", index)));
    m_gone.push_back(false);
    DriveClient& game = *m_clients.back();
    game.ok("set WheelBonusTime 2000000000");
    game.ok(fmt::format("set UserLevel {}", RichLevel));
    game.ok("until MainMenuScene 60");
    // The first launch gives a new player his starting coins: the balance is set after it, or a
    // loser would soon fall below the stake and be sent back to the lobby instead of a result.
    game.ok(fmt::format("set UserCoins {}", coins));
    // Both visits are optional, and calling an empty std::function would throw.
    if (visits.menu) {
        visits.menu(game);
    }
    game.ok("open 13");
    EXPECT_TRUE(stepUntil([&] { return game.tree().has("room_create"); }, LobbySeconds))
        << game.label() << " never reached the room list";
    // Every player is new here: the tutorial of the first visit covers the lobby and swallows
    // every tap until it is closed.
    EXPECT_TRUE(stepUntil([&] { return game.tree().hasClass("CapsaTutorialScene"); }, LobbySeconds))
        << game.label() << " was never shown the tutorial";
    if (visits.lobby) {
        visits.lobby(game);
    }
    // It slides in from the left: a tap before it stands still misses its close button.
    game.ok(fmt::format("wait {}", TutorialEntranceSeconds));
    game.ok("tap close");
    EXPECT_TRUE(stepUntil([&] { return !game.tree().hasClass("CapsaTutorialScene"); }, LobbySeconds))
        << game.label() << " could not close the tutorial";
    return game;
}

// Expects to start in the lobby with no tutorial on top. The dialog is taken to open as a public
// coin room for two, so only departures from that are tapped.
void OnlineTable::createRoom(DriveClient& game, uint32_t seats, bool privateRoom, bool betCoins) {
    game.ok("tap room_create");
    game.ok("wait 0.5");
    // The switches are row controls, not buttons: each is touched where it shows.
    const auto flip = [&](const std::string& name) {
        const ShownTree tree = game.tree();
        // The pointer leads into the local tree, which therefore has to stay alive until the tap
        // is sent.
        const ShownNode* toggle = tree.find(name);
        EXPECT_TRUE(toggle != nullptr) << game.label() << " has no switch " << name;
        if (toggle != nullptr) {
            game.tapAt(toggle->midX(), toggle->midY());
            game.ok("wait 0.2");
        }
    };
    if (privateRoom) {
        flip("BUTTON_PRIVATE_ROOM");
    }
    if (!betCoins) {
        flip("BUTTON_BET_COIN");
    }
    // The seat count is the lowest row of the dialog: scroll it into view first.
    game.ok("drag 683 300 683 560");
    game.ok("wait 1");
    // Counting starts at the two seats the dialog opens with: four seats need two taps, two seats
    // none.
    for (uint32_t extra = 2; extra < seats; ++extra) {
        game.ok("tap BUTTON_MAX_PALYER_INC");
        game.ok("wait 0.2");
    }
    game.ok("tap create_room");
    game.ok("until CapsaGameScene 30");
}

// Every game added so far joins, so the room needs at least size() seats.
void OnlineTable::seatEveryone(uint32_t seats) {
    createRoom(client(0), seats);
    for (size_t index = 1; index < size(); ++index) {
        joinShownRoom(index);
    }
}

// A failed ASSERT leaves only this method, not the test, so a caller has to look at HasFailure
// before going on.
void OnlineTable::inviteFromTable(size_t master, size_t seat, size_t guest) {
    DriveClient& host = client(master);
    DriveClient& invited = client(guest);
    const std::string invite = fmt::format("invite{}", seat);
    ASSERT_TRUE(stepUntil([&] { return host.tree().enabled(invite); }, LobbySeconds))
        << host.label() << " has no invitation to give for seat " << seat;
    host.ok("tap " + invite);
    ASSERT_TRUE(stepUntil([&] { return host.tree().has("invite_user"); }, LobbySeconds))
        << host.label() << " sees nobody to invite";
    host.ok("tap invite_user");
    // stepUntil steps the guest's game as well as the host's, which gives the guest the game time
    // in which the invitation can show.
    ASSERT_TRUE(stepUntil([&] { return invited.tree().has("invitation"); }, LobbySeconds))
        << invited.label() << " was never invited";
    invited.ok("tap action");
    ASSERT_TRUE(stepUntil([&] { return invited.tree().hasClass("CapsaGameScene"); }, LobbySeconds))
        << invited.label() << " never came to the table";
    // The list stays open for more invitations until the room is full.
    if (host.tree().hasClass("CapsaInviteList")) {
        host.ok("tap invite_close");
        EXPECT_TRUE(stepUntil([&] { return !host.tree().hasClass("CapsaInviteList"); }, LobbySeconds))
            << host.label() << " could not close the invite list";
    }
}

void OnlineTable::joinShownRoom(size_t index) {
    DriveClient& joiner = client(index);
    ASSERT_TRUE(stepUntil([&] { return joiner.tree().has("room_play"); }, LobbySeconds))
        << joiner.label() << " never saw the room";
    joiner.ok("tap room_play");
    joiner.ok("until CapsaGameScene 30");
}

// turns counts down over all the listed games together, and a pass counts as a turn too.
bool OnlineTable::playTurns(const std::vector<size_t>& players, int turns) {
    for (double spent = 0; spent < GameSeconds; spent += StepSeconds) {
        for (size_t index : players) {
            // Tested before each game and not once a round, so no further turn is taken after the
            // last one asked for.
            if (turns <= 0) {
                return true;
            }
            turns -= playTurnIfMine(client(index)) ? 1 : 0;
        }
        stepAll(StepSeconds);
    }
    // Covers the case where the last turn fell in the final round.
    return turns <= 0;
}

void OnlineTable::advanceServerClock(int seconds) {
    for (int second = 0; second < seconds; ++second) {
        EXPECT_TRUE(m_server->advanceRoomClock(std::chrono::seconds(1)));
        stepAll(1);
    }
}

std::string OnlineTable::onlineName(size_t index) {
    // Every player here is a guest; the local seat is the lowest name on the table.
    const ShownTree tree = client(index).tree();
    // y grows upwards on the screen, so the lowest name is the one with the smallest y.
    const ShownNode* own = nullptr;
    for (const ShownNode& node : tree.nodes()) {
        if (node.className == "Label" && node.text.starts_with("Guest") &&
            (own == nullptr || node.y < own->y)) {
            own = &node;
        }
    }
    if (own == nullptr) {
        ADD_FAILURE() << client(index).label() << " shows no name of his own";
        return {};
    }
    // The shown name is encoded byte by byte into the form dropConnection sends: "Guest1" becomes
    // "R3Vlc3Qx".
    const auto* bytes = reinterpret_cast<const uint8_t*>(own->text.data());
    return engine::base64Encode({bytes, own->text.size()});
}

void OnlineTable::stepAll(double seconds) {
    for (size_t index = 0; index < m_clients.size(); ++index) {
        // A killed process cannot answer, and ok would record that as a test failure.
        if (!m_gone[index]) {
            m_clients[index]->ok(fmt::format("wait {}", seconds));
        }
    }
}

// The condition is tested before any time passes and once more after the last step, so a change in
// the final quarter second still counts. A limit of 60 seconds allows up to 240 steps and 241
// tests.
bool OnlineTable::stepUntil(const std::function<bool()>& done, double seconds) {
    for (double spent = 0; spent < seconds; spent += StepSeconds) {
        if (done()) {
            return true;
        }
        stepAll(StepSeconds);
    }
    return done();
}

// An enabled pass button is taken as the sign that it is this game's turn. True means a play or a
// pass was tapped, which is what playTurns counts.
bool OnlineTable::playTurnIfMine(DriveClient& game) {
    ShownTree tree = game.tree();
    if (!tree.enabled("pass")) {
        return false;
    }
    // The local hand is the lowest row of cards on the screen.
    std::vector<const ShownNode*> cards;
    for (const ShownNode& node : tree.nodes()) {
        if (node.className == "CardSprite" && cardNumberOfName(node.name) >= 0) {
            cards.push_back(&node);
        }
    }
    // Without cards on show the turn is left alone and not counted; the caller's next round looks
    // again.
    if (cards.empty()) {
        return false;
    }
    const auto lowest = std::min_element(cards.begin(), cards.end(),
                                         [](const auto* a, const auto* b) { return a->midY() < b->midY(); });
    // Cards whose middle lies below this line belong to the hand. With the lowest middle at 80 and
    // a height of 120 the line is at 140, so a selected card, raised by 30 to 110, is still
    // included.
    const float bottom = (*lowest)->midY() + (*lowest)->height / 2;
    std::vector<std::pair<int32_t, std::pair<float, float>>> hand;
    for (const ShownNode* card : cards) {
        if (card->midY() < bottom) {
            // The touch lands a quarter of the way in: a card at x 200 with width 80 is touched at
            // 220, inside the left half that its neighbour leaves free.
            hand.push_back(
                {cardNumberOfName(card->name), {card->x + card->width * VisibleShare, card->midY()}});
        }
    }
    // Pairs sort by card number first, so the weakest card is tried first.
    std::sort(hand.begin(), hand.end());
    // A card still sliding into its place in the hand ignores a touch: the turn begins as the
    // hand is laid out again, so each tap is judged by where the card stands after it.
    for (const auto& [number, point] : hand) {
        game.tapAt(point.first, point.second);
        game.ok(fmt::format("wait {}", SelectSeconds));
        ShownTree after = game.tree();
        // The game itself judges the card: play is enabled only if the selection may go, so no
        // rules are repeated here.
        if (after.enabled("play")) {
            game.ok("tap play");
            return true;
        }
        // A refused card is tapped again to lay it down, or it would join the next card in the
        // selection. If the first tap was ignored, a second one would select the card instead,
        // hence the test.
        if (isRaised(after, number, point.second)) {
            game.tapAt(point.first, point.second);
            game.ok(fmt::format("wait {}", SelectSeconds));
        }
    }
    game.ok("tap pass");
    return true;
}

// With a resting middle of 80 and a height of 120 the limit is 95; a selected card at 110 passes
// it. A card that is not on show counts as not raised.
bool OnlineTable::isRaised(const ShownTree& tree, int32_t number, float restingY) {
    for (const ShownNode& node : tree.nodes()) {
        if (node.className == "CardSprite" && cardNumberOfName(node.name) == number) {
            return node.midY() > restingY + node.height * RaisedShare;
        }
    }
    return false;
}

std::vector<std::vector<ResultRow>> OnlineTable::playToResult(const std::vector<size_t>& players,
                                                              const std::vector<size_t>& alsoPlaying) {
    // Rows are stored by position in players, not by client index, and stay empty for a game that
    // shows no result in time.
    std::vector<std::vector<ResultRow>> shown(players.size());
    std::vector<bool> finished(players.size(), false);
    for (double spent = 0; spent < GameSeconds; spent += StepSeconds) {
        for (size_t index : alsoPlaying) {
            playTurnIfMine(client(index));
        }
        bool all = true;
        for (size_t k = 0; k < players.size(); ++k) {
            // A finished game takes no more turns but is still stepped with the others, and its
            // dialog stays open for the caller to close.
            if (finished[k]) {
                continue;
            }
            DriveClient& game = client(players[k]);
            ShownTree tree = game.tree();
            if (tree.has("result_ok")) {
                shown[k] = resultRows(tree);
                finished[k] = true;
                continue;
            }
            // Any game without a result keeps the loop going, whether or not it had a turn to
            // take.
            all = false;
            playTurnIfMine(game);
        }
        if (all) {
            return shown;
        }
        stepAll(StepSeconds);
    }
    ADD_FAILURE() << "the game did not end on every client";
    return shown;
}

// The scores decide the number of rows and the coin texts are paired with them by position, as all
// keeps the tree's order. A row without a coin text keeps it empty.
std::vector<ResultRow> OnlineTable::resultRows(const ShownTree& tree) {
    std::vector<ResultRow> rows;
    const auto scores = tree.all("result_score");
    const auto coins = tree.all("result_coins");
    for (size_t k = 0; k < scores.size(); ++k) {
        ResultRow row;
        row.score = std::atoi(scores[k]->text.c_str());
        if (k < coins.size()) {
            row.coins = coins[k]->text;
        }
        rows.push_back(row);
    }
    return rows;
}

int64_t OnlineTable::coins(DriveClient& game) {
    const std::string answer = game.ok("get UserCoins");
    // The number starts after "ok ", so "ok 1050" gives 1050, while an answer with nothing behind
    // the prefix gives -1.
    return answer.size() > 3 ? std::atoll(answer.c_str() + 3) : -1;
}

// Logs in at the server with the device id the game keeps in its folder, so the balance can be
// read without asking the game, even after dropClient.
int64_t OnlineTable::serverCoins(size_t index) {
    std::ifstream file(m_work / fmt::format("player{}", index) / "device-id");
    std::string device;
    std::getline(file, device);
    httplib::Client http(m_server->address(), ServerHttpPort);
    const auto answer = http.Post("/backend/LoginWithAndroidDeviceID",
                                  fmt::format(R"({{"AndroidDeviceId":"{}"}})", device), "application/json");
    rapidjson::Document account;
    // The order matters: each test makes the next one possible, and RapidJSON does not allow
    // looking up a member that is not there.
    if (!answer || answer->status != 200 || account.Parse(answer->body.c_str()).HasParseError() ||
        !account.IsObject() || !account.HasMember("InfoResultPayload")) {
        return -1;
    }
    const auto& currencies = account["InfoResultPayload"]["UserVirtualCurrency"];
    // An account without this currency gives -1 as well, so -1 is not a balance.
    return currencies.HasMember("VC") ? currencies["VC"].GetInt64() : -1;
}

// The entry stays in the list so that the other indexes hold: after dropping 1, client(2) is still
// the same game. Commands to the dropped game itself get no answer from then on.
void OnlineTable::dropClient(size_t index) {
    m_clients.at(index)->kill();
    m_gone.at(index) = true;
}

} // namespace onlinetest
