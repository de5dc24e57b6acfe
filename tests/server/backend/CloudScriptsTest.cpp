// The four cloud scripts.

#include "Classes/Capsa/Rules/OnlineNames.h"
#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace backend::test {
namespace {

// Runs the backend's scripts through ExecuteCloudScript and judges them by what they leave behind:
// statistics, leaderboard entries and coin balances, each read back with a separate request. The
// function here returns 0 for status 200 and the error code otherwise. The bot tests first report
// points and then read the board. The settlement tests first play a game into a GameBook that the
// backend shares, because a report of coins is checked against what that book recorded.
int script(TestBackend& backend, const Player& caller, const std::string& name, const std::string& argument) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartObject();
    out.Key("FunctionName");
    out.String(name.c_str());
    if (!argument.empty()) {
        out.Key("FunctionParameter");
        // The argument travels as a JSON string whose quotes the writer escapes, so the script
        // gets text that it has to parse itself. This also lets a test send text that is no JSON
        // at all.
        out.String(argument.c_str());
    }
    out.EndObject();
    const Reply reply = backend.call("ExecuteCloudScript", text.GetString(), caller);
    return reply.status == 200 ? 0 : reply.code();
}

// Only statistics present in the reply enter the map, so at() in the tests throws for one that was
// never set instead of passing it off as 0.
std::map<std::string, int64_t> statistics(TestBackend& backend, const Player& player) {
    const Reply reply = backend.call("GetPlayerStatistics",
                                     R"({"StatisticNames":["level","funds","slots_daily_coins"]})", player);
    std::map<std::string, int64_t> values;
    for (const auto& entry : reply.json["Statistics"].GetArray()) {
        values[entry["StatisticName"].GetString()] = entry["Value"].GetInt64();
    }
    return values;
}

// The balance is read from a fresh login, so it needs the device name and not the player. Without
// CreateAccount a mistyped device cannot quietly become a new account with the starting money.
int64_t coins(TestBackend& backend, const std::string& device) {
    return backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":")" + device + "\"}")
        .json["InfoResultPayload"]["UserVirtualCurrency"]["VC"]
        .GetInt64();
}

TEST(BackendCloudScripts, UpdatePlayerStatsCopiesLevelAndClampedFunds) {
    struct Case {
        std::string level;
        std::string coins;
        int64_t wantLevel;
        int64_t wantFunds;
    };
    // Funds are held between 0 and INT_MAX, 2147483647. The value 18446744073709551615 is too
    // large even for a signed 64-bit number: it must end at the upper bound and not wrap round to
    // -1, which would give 0. A text such as 12abc counts as unreadable as a whole; its leading 12
    // is not taken.
    const Case cases[] = {
        {"12", "5000", 12, 5000},
        {"3", "99999999999", 3, INT_MAX},
        {"4", "18446744073709551615", 4, INT_MAX},
        {"5", "-20", 5, 0},
        // Empty or unreadable values leave the statistic as it was.
        {"", "", 7, 70},
        {"x1", "12abc", 7, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level + "/" + c.coins);
        TestBackend backend;
        const Player player = backend.loginDevice("a");
        // The first save and script run set the statistics to 7 and 70. The last two cases expect
        // exactly these values to survive the second run.
        backend.call("UpdateUserData", R"({"Data":{"UserLevel":"7","UserCoins":"70"}})", player);
        ASSERT_EQ(script(backend, player, "updatePlayerStats", ""), 0);
        backend.call("UpdateUserData",
                     R"({"Data":{"UserLevel":")" + c.level + R"(","UserCoins":")" + c.coins + "\"}}", player);
        ASSERT_EQ(script(backend, player, "updatePlayerStats", ""), 0);
        const auto values = statistics(backend, player);
        EXPECT_EQ(values.at("level"), c.wantLevel);
        EXPECT_EQ(values.at("funds"), c.wantFunds);
    }
    // A player who never saved gets no error.
    TestBackend backend;
    EXPECT_EQ(script(backend, backend.loginDevice("new"), "updatePlayerStats", ""), 0);
}

// One spin's points as the slot machine reports them: the statistic first, then the bots' script.
void report(TestBackend& backend, const Player& player, int64_t points) {
    // The points are sent twice, as the new statistic value and as the script's argument. The
    // server adds up the statistic: 6000 and then 4000 make 10000.
    const std::string value = std::to_string(points);
    ASSERT_EQ(backend
                  .call("UpdatePlayerStatistics",
                        R"({"Statistics":[{"StatisticName":"slots_daily_coins","Value":)" + value + "}]}",
                        player)
                  .status,
              200);
    ASSERT_EQ(script(backend, player, "tournamentUpdateBots",
                     R"({"tournamentID":"slots_daily_coins","points":)" + value + "}"),
              0);
}

struct BoardEntry {
    std::string id;
    std::string name;
    int64_t value;
};

// The entries keep the order of the reply, which the test of the paid places reads as the ranking.
// A maximum of 20 leaves room for all players and bots of these tests.
std::vector<BoardEntry> board(TestBackend& backend, const Player& reader) {
    const Reply reply = backend.call(
        "GetLeaderboard",
        R"({"StatisticName":"slots_daily_coins","MaxResultsCount":20,"ProfileConstraints":{"ShowDisplayName":true}})",
        reader);
    std::vector<BoardEntry> entries;
    for (const auto& entry : reply.json["Leaderboard"].GetArray()) {
        // The member is looked up first because operator[] on a missing member is an assertion
        // failure in RapidJSON. An entry without a name gets an empty one, which the bot test
        // rejects.
        const auto name = entry.FindMember("DisplayName");
        entries.push_back({entry["PlayFabId"].GetString(),
                           name != entry.MemberEnd() && name->value.IsString() ? name->value.GetString() : "",
                           entry["StatValue"].GetInt64()});
    }
    return entries;
}

// The bots follow the leading real player at a share of his score that the server's limit caps;
// what a caller claims to have scored moves them no further than the board does.
TEST(BackendCloudScripts, BotsKeepToAShareOfTheLeadersScore) {
    struct Case {
        int64_t limit;
        int64_t leastPercent;
        int64_t mostPercent;
    };
    // The lower bound is 20 percent, or the limit itself where that is smaller. With the leader at
    // 10000 points, a limit of 50 allows 2000 to 5000, a limit of 10 allows exactly 1000, and a
    // limit of 0 keeps the bots off the board.
    const Case cases[] = {{100, 20, 100}, {50, 20, 50}, {10, 10, 10}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        BackendSettings settings;
        settings.botShareLimit = c.limit;
        TestBackend backend(settings);
        const Player leader = backend.loginDevice("a");
        const Player other = backend.loginDevice("b");
        report(backend, leader, 6000);
        report(backend, other, 1000);
        report(backend, leader, 4000);
        // A claim far above what the board holds.
        ASSERT_EQ(script(backend, other, "tournamentUpdateBots",
                         R"({"tournamentID":"slots_daily_coins","points":2000000000})"),
                  0);
        size_t bots = 0;
        for (const BoardEntry& entry : board(backend, leader)) {
            if (entry.id == leader.id || entry.id == other.id) {
                continue;
            }
            ++bots;
            EXPECT_FALSE(entry.name.empty());
            EXPECT_GE(entry.value, 10000 * c.leastPercent / 100);
            EXPECT_LE(entry.value, 10000 * c.mostPercent / 100);
        }
        // A fixed few bots take part in each period, once they have points to show.
        EXPECT_EQ(bots, c.limit == 0 ? 0U : 3U);
        // The script moves bots only: neither its runs nor the false claim may change the real
        // leader's total.
        EXPECT_EQ(statistics(backend, leader).at("slots_daily_coins"), 10000);
    }
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    // The statistic level exists but is no tournament, so it is refused with the same code as an
    // unreadable argument or an unknown script.
    EXPECT_EQ(script(backend, player, "tournamentUpdateBots", R"({"tournamentID":"level","points":5})"),
              1000);
    EXPECT_EQ(script(backend, player, "tournamentUpdateBots", "not json"), 1000);
    EXPECT_EQ(script(backend, player, "noSuchScript", ""), 1000);
}

// Two or three players spin through whole days with the server's default settings: on every day
// the best of them ends in a paid place (the first three), and the bots still score.
TEST(BackendCloudScripts, TheBestRealPlayerEndsEveryPeriodInAPaidPlace) {
    constexpr int64_t day = 86400;
    constexpr int Days = 4;
    constexpr int SpinsPerPlayer = 40;
    for (const size_t players : {2U, 3U}) {
        SCOPED_TRACE(std::to_string(players) + " players");
        TestBackend backend;
        std::vector<Player> real;
        for (const char* device : {"p0", "p1", "p2"}) {
            if (real.size() < players) {
                real.push_back(backend.loginDevice(device));
            }
        }
        // The fixed seed gives the same spins on every run, and a different series for each number
        // of players.
        uint64_t draw = 12345 + players;
        for (int period = 0; period < Days; ++period) {
            SCOPED_TRACE(period);
            // The clock offsets are 60, 86460, 172860 and 259260 seconds, so each pass falls on
            // another day. Accounts and backend stay the same throughout.
            backend.setClockOffset(period * day + 60);
            // Turns taken in any order, each spin worth between 1 and 500 points: totals close
            // together, as among equal players.
            for (int spin = 0; spin < SpinsPerPlayer * static_cast<int>(players); ++spin) {
                // One step of a linear congruential generator; the unsigned overflow wraps by
                // definition and is intended. The low bits of such a generator repeat after short
                // cycles, so the player and the points are taken from higher bits.
                draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
                const Player& player = real[(draw >> 33) % players];
                report(backend, player, static_cast<int64_t>((draw >> 17) % 500) + 1);
            }
            const std::vector<BoardEntry> entries = board(backend, real[0]);
            // Exactly three bots must be on the board, so a good place is not owed to missing
            // rivals. Stopping here also keeps back() below from being called on an empty list.
            ASSERT_EQ(entries.size(), players + 3);
            // The first entry with a real player's id is the best of them. Its distance from the
            // start counts from 0, so a value below 3 means places one to three. If no real player
            // were found, the distance would be at least 5 and the check would fail too.
            const auto best = std::find_if(entries.begin(), entries.end(), [&](const BoardEntry& entry) {
                return std::any_of(real.begin(), real.end(),
                                   [&](const Player& player) { return player.id == entry.id; });
            });
            EXPECT_LT(best - entries.begin(), 3)
                << "the best real player came " << (best - entries.begin() + 1);
            // On a board ranked from the top down the last entry has the fewest points, so this
            // covers each bot.
            EXPECT_GT(entries.back().value, 0);
        }
    }
}

// The room properties of a coin game of three as the table writes them at its start.
std::map<std::string, std::string> tableOfThree(const std::vector<std::string>& seats,
                                                const char* betsCoins) {
    // All four seats are written, and those beyond the given names get an empty string. With a
    // single name the text holds that name under key 0 and "" under keys 1 to 3.
    std::string stored = "{";
    for (size_t seat = 0; seat < 4; ++seat) {
        stored += (seat > 0 ? ",\n\t\"" : "\n\t\"") + std::to_string(seat) + "\":\t\"" +
                  (seat < seats.size() ? seats[seat] : std::string()) + "\"";
    }
    stored += "\n}";
    return {{"maxplayers", "3"},        {"betusingcoins", betsCoins},
            {"deposite", "100"},        {"gamerule", "[20, 15, 10, 1, 2, 3, 4, 5]"},
            {"players_stored", stored}, {"cards", "{}"}};
}

// A game as the room service sees one played: cards go, the leavers leave, a minute passes and the
// game ends.
uint64_t playedGame(rooms::GameBook& book, const std::vector<std::string>& members,
                    const std::map<std::string, std::string>& table,
                    const std::vector<std::string>& leavers) {
    // The order of the calls makes the game: the leavers must go after a card was played and
    // before the end, or they would count as players who stayed. Names outside members may be
    // passed as leavers, as the ghost is.
    const uint64_t game = book.started("1", members, table);
    book.moved(game, "thrown");
    for (const std::string& name : leavers) {
        book.left(game, name);
    }
    book.advanceClock(std::chrono::minutes(1));
    book.ended(game);
    return game;
}

TEST(BackendCloudScripts, CompletedCapsaGamePaysOnlyWhatTheRoomServiceSaw) {
    BackendSettings settings;
    // The test and the backend share this one book through the shared pointer, so games recorded
    // here are the ones the script consults.
    settings.games = std::make_shared<rooms::GameBook>();
    rooms::GameBook& book = *settings.games;
    TestBackend backend(settings);
    std::map<std::string, Player> players;
    std::map<std::string, std::string> online;
    for (const char* name : {"master", "leaver", "stayer", "stranger", "ghost"}) {
        players[name] = backend.loginDevice(name);
        backend.call("UpdateUserTitleDisplayName", std::string(R"({"DisplayName":"Guest-)") + name + "\"}",
                     players[name]);
        // In the rooms a player goes by the base64 form of his display name, and reports have to
        // name him in that form.
        online[name] = capsa::base64Encode(std::string("Guest-") + name);
    }
    // The master wrote a ghost into a seat, but the ghost never sat in the room.
    const std::vector<std::string> seats{online["master"], online["leaver"], online["stayer"],
                                         online["ghost"]};
    const std::vector<std::string> members{online["master"], online["leaver"], online["stayer"]};
    playedGame(book, members, tableOfThree(seats, "1"), {online["leaver"], online["ghost"]});
    playedGame(book, members, tableOfThree(seats, "0"), {online["leaver"]});
    const auto report = [&](const std::string& name, int64_t coinChange) {
        return R"({"players":[{"id":")" + name + R"(","coins":)" + std::to_string(coinChange) + "}]}";
    };
    // Three players at 100 a point: the leaver's hand costs at most 13 x 5 + 4 x 10 points, and each
    // of the two others' three bombs 20 more; his own bombs gain him at most 3 x 20 from each other.
    const int64_t largestLoss = -(105 + 120) * 100;
    // The bounds come to a loss of 22500 and a gain of 2 x 3 x 20 x 100 = 12000 coins.
    const int64_t largestGain = 120 * 100;
    struct Refusal {
        const char* what;
        const char* caller;
        std::string argument;
    };
    // The two bound cases miss by a single coin, -22501 and 12001, to pin the exact limits. The
    // report of -1 by the stayer would fit the coin game, which is still unsettled at this point,
    // yet it is refused because the game played last had no coins.
    const Refusal refusals[] = {
        {"a stranger's report", "stranger", report(online["leaver"], largestLoss)},
        {"a credit to oneself", "master", report(online["master"], largestGain)},
        {"a player who stayed to the end", "master", report(online["stayer"], -100)},
        {"a stranger named", "master", report(online["stranger"], largestGain)},
        {"a name written into a seat", "master", report(online["ghost"], -100)},
        {"a plain id instead of the name", "master", report(players["leaver"].id, -100)},
        {"a loss beyond the bound", "master", report(online["leaver"], largestLoss - 1)},
        {"a gain beyond the bound", "master", report(online["leaver"], largestGain + 1)},
        {"the same player twice", "master",
         R"({"players":[{"id":")" + online["leaver"] + R"(","coins":-1},{"id":")" + online["leaver"] +
             R"(","coins":-1}]})"},
        {"coins in a game without them", "stayer", report(online["leaver"], -1)},
        {"not a whole number", "master", R"({"players":[{"id":")" + online["leaver"] + R"(","coins":1.5}]})"},
    };
    // All refusals run before any settlement. The honest reports further down still succeed, so a
    // refused report does not use up a game.
    for (const Refusal& refusal : refusals) {
        EXPECT_EQ(script(backend, players[refusal.caller], "completedCapsaGame", refusal.argument), 1000)
            << refusal.what;
    }
    for (const char* name : {"master", "leaver", "stayer", "stranger", "ghost"}) {
        EXPECT_EQ(coins(backend, name), 20000) << name << " after the refusals";
    }

    // The honest report of the game without coins moves nothing; that of the coin game pays once.
    EXPECT_EQ(script(backend, players["stayer"], "completedCapsaGame", report(online["leaver"], 0)), 0);
    EXPECT_EQ(coins(backend, "leaver"), 20000);
    EXPECT_EQ(script(backend, players["master"], "completedCapsaGame", report(online["leaver"], largestLoss)),
              0);
    // The balance is now 20000 - 22500 = -2500: a loss is taken in full even if it leaves the
    // player below zero.
    EXPECT_EQ(coins(backend, "leaver"), 20000 + largestLoss);
    // Another player sends the report this time, so a settlement is remembered for the game and
    // not for the one who reported it.
    EXPECT_EQ(script(backend, players["stayer"], "completedCapsaGame", report(online["leaver"], largestLoss)),
              1000)
        << "a second settlement of the game";
    EXPECT_EQ(coins(backend, "leaver"), 20000 + largestLoss);
    EXPECT_EQ(coins(backend, "master"), 20000);
}

TEST(BackendCloudScripts, CompletedCapsaGameFindsPlayersByTheirOnlineName) {
    BackendSettings settings;
    settings.games = std::make_shared<rooms::GameBook>();
    TestBackend backend(settings);
    const Player master = backend.loginDevice("master");
    // This account comes from a social login and has no device, so its coins are read by
    // socialCoins below and not by coins.
    const Player linked = backend.loginSocial("10000000002");
    const Player named = backend.loginDevice("named");
    const Player twinA = backend.loginDevice("twin-a");
    const Player twinB = backend.loginDevice("twin-b");
    backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":"Master"})", master);
    backend.call("AddUsernamePassword",
                 R"({"Email":"n@example.com","Password":"secret1","Username":"namedone"})", named);
    backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":"Twin"})", twinA);
    backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":"Twin"})", twinB);
    // A social player's name carries his social name and his id.
    const std::vector<std::string> seats{capsa::base64Encode("Master"),
                                         capsa::base64Encode("Bruno Castellan@fbuser#!$" + linked.id),
                                         capsa::base64Encode("namedone"), capsa::base64Encode("Twin")};
    // The helper writes maxplayers as 3, while all four seats are taken in this game.
    std::map<std::string, std::string> table = tableOfThree(seats, "1");
    table["maxplayers"] = "4";
    playedGame(*settings.games, seats, table, {seats.begin() + 1, seats.end()});
    // One report for the three who left: the ambiguous twin is skipped, as he cannot be told apart.
    const std::string players = R"({"players":[{"id":")" + seats[1] + R"(","coins":-700},{"id":")" +
                                seats[2] + R"(","coins":300},{"id":")" + seats[3] + R"(","coins":-100}]})";
    ASSERT_EQ(script(backend, master, "completedCapsaGame", players), 0);
    const auto socialCoins = [&] {
        return backend
            .call("LoginWithFacebook", R"({"AccessToken":")" + backend.socialToken("10000000002") + "\"}")
            .json["InfoResultPayload"]["UserVirtualCurrency"]["VC"]
            .GetInt64();
    };
    // 20000 - 700 and, for the next player, 20000 + 300. The skipped seat does not spoil the
    // report for the others, and the reporting master neither gains nor pays the difference.
    EXPECT_EQ(socialCoins(), 19300);
    EXPECT_EQ(coins(backend, "named"), 20300);
    EXPECT_EQ(coins(backend, "twin-a"), 20000);
    EXPECT_EQ(coins(backend, "twin-b"), 20000);
    EXPECT_EQ(coins(backend, "master"), 20000);

    // Their ids under another social name, under none, or under a social name of another player's,
    // are not theirs: those seats are skipped.
    const std::vector<std::string> impostors{capsa::base64Encode("Master"),
                                             capsa::base64Encode("Imp@fbuser#!$" + linked.id),
                                             capsa::base64Encode("@fbuser#!$" + named.id),
                                             capsa::base64Encode("Bruno Castellan@fbuser#!$" + named.id)};
    table = tableOfThree(impostors, "1");
    table["maxplayers"] = "4";
    playedGame(*settings.games, impostors, table, {impostors.begin() + 1, impostors.end()});
    std::string impostorReport;
    for (size_t seat = 1; seat < impostors.size(); ++seat) {
        impostorReport += std::string(impostorReport.empty() ? "" : ",") + R"({"id":")" + impostors[seat] +
                          R"(","coins":-100})";
    }
    // These names did sit in the room and leave, so the report is accepted with 0 although no seat
    // leads to an account. A name that was never in the room draws 1000 instead.
    ASSERT_EQ(script(backend, master, "completedCapsaGame", R"({"players":[)" + impostorReport + "]}"), 0);
    EXPECT_EQ(socialCoins(), 19300);
    EXPECT_EQ(coins(backend, "named"), 20300);
}

TEST(BackendCloudScripts, CompletedCapsaGameWithoutARoomServiceSettlesNothing) {
    TestBackend backend;
    const Player caller = backend.loginDevice("caller");
    const Player other = backend.loginDevice("other");
    EXPECT_EQ(script(backend, caller, "completedCapsaGame",
                     R"({"players":[{"id":")" + other.id + R"(","coins":5}]})"),
              1000);
    // An empty list asks for nothing and is accepted even without a book of games; the 1000 above
    // comes from naming a player.
    EXPECT_EQ(script(backend, caller, "completedCapsaGame", R"({"players":[]})"), 0);
    EXPECT_EQ(coins(backend, "other"), 20000);
}

} // namespace
} // namespace backend::test
