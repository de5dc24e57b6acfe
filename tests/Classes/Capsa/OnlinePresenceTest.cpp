// A player who drops and resumes, is killed, times out, leaves or is kicked at a table of three
// separate game processes never leaves the others stuck: their game goes on to its end with the
// same scores everywhere, and the next game starts, with a newcomer in a seat that was given up.

#include "tests/Classes/Capsa/Online/OnlineTable.h"

#include <gtest/gtest.h>

using onlinetest::OnlineTable;

namespace {

constexpr uint32_t Seats = 3;
// Turns played before the trouble, so that it comes in the middle of a game.
constexpr int TurnsBefore = 4;
// The room's turn time and the service's allowance for a lost session to come back, plus a margin.
constexpr int TurnRunsOutSeconds = 31;
constexpr int SessionExpiresSeconds = 62;
constexpr double SettleSeconds = 60;

enum class Trouble { DropsAndResumes, IsKilled, TimesOut, Leaves };

struct PresenceCase {
    const char* name;
    Trouble trouble;
    // The seat in trouble, 0 being the room's master; the one who times out is whoever has the turn.
    size_t player;
};

void PrintTo(const PresenceCase& trouble, std::ostream* out) {
    *out << trouble.name;
}

class OnlinePresence : public ::testing::TestWithParam<PresenceCase> {};

std::vector<size_t> without(const std::vector<size_t>& players, size_t gone) {
    std::vector<size_t> rest;
    for (size_t k : players) {
        if (k != gone) {
            rest.push_back(k);
        }
    }
    return rest;
}

// The player whose turn it is, once one shows the pass button; the table's size when none does.
size_t playerOnTurn(OnlineTable& table, const std::vector<size_t>& players) {
    size_t found = table.size();
    table.stepUntil(
        [&] {
            for (size_t k : players) {
                if (table.client(k).tree().enabled("pass")) {
                    found = k;
                    return true;
                }
            }
            return false;
        },
        SettleSeconds);
    return found;
}

TEST_P(OnlinePresence, TheOthersPlayOnToTheEndAndAgain) {
    const PresenceCase& trouble = GetParam();
    OnlineTable table(std::string("presence_") + trouble.name);
    ASSERT_TRUE(table.serverReady());
    std::vector<size_t> players;
    for (uint32_t k = 0; k < Seats; ++k) {
        table.addPlayer();
        players.push_back(k);
    }
    table.seatEveryone(Seats);
    ASSERT_FALSE(::testing::Test::HasFailure());
    std::vector<int64_t> before;
    for (size_t k : players) {
        before.push_back(table.coins(table.client(k)));
    }
    ASSERT_TRUE(table.playTurns(players, TurnsBefore));

    std::vector<size_t> remaining = players;
    std::vector<size_t> settled = players;
    std::vector<size_t> alsoPlaying;
    const int64_t departedBefore = table.serverCoins(trouble.player);
    switch (trouble.trouble) {
    case Trouble::DropsAndResumes:
        ASSERT_TRUE(table.server().dropConnection(table.onlineName(trouble.player)));
        break;
    case Trouble::IsKilled:
        table.dropClient(trouble.player);
        remaining = without(players, trouble.player);
        settled = remaining;
        // Until his session expires his turns run out on their own; then he leaves the room.
        table.advanceServerClock(SessionExpiresSeconds);
        break;
    case Trouble::TimesOut: {
        const size_t idle = playerOnTurn(table, players);
        ASSERT_LT(idle, table.size()) << "nobody ever had the turn";
        table.advanceServerClock(TurnRunsOutSeconds);
        EXPECT_NE(playerOnTurn(table, players), idle) << "the turn stayed with the idle player";
        break;
    }
    case Trouble::Leaves:
        // With cards in hand the back button only asks to leave once the game is over.
        table.client(trouble.player).ok("tap back");
        remaining = without(players, trouble.player);
        alsoPlaying = {trouble.player};
        break;
    }
    const auto shown = table.playToResult(remaining, alsoPlaying);
    ASSERT_FALSE(::testing::Test::HasFailure());
    onlinetest::expectOneSettlement(table, remaining, shown, settled, before);
    if (trouble.trouble == Trouble::IsKilled) {
        // The scores sum to zero: the killed player's change is what the others' changes leave,
        // and the master's report has the server charge it to his account.
        int64_t othersChange = 0;
        for (size_t k = 0; k < remaining.size(); ++k) {
            othersChange += table.coins(table.client(remaining[k])) - before[remaining[k]];
        }
        EXPECT_NE(othersChange, 0);
        EXPECT_EQ(table.serverCoins(trouble.player) - departedBefore, -othersChange)
            << "the master's report for the killed player was not settled";
    }

    // The next game: the seat given up goes to a newcomer, and the master's part passes on when
    // the master went.
    for (size_t k : remaining) {
        table.client(k).ok("tap result_ok");
    }
    std::vector<size_t> next = remaining;
    if (remaining.size() < players.size()) {
        if (trouble.trouble == Trouble::Leaves) {
            onlinetest::DriveClient& leaver = table.client(trouble.player);
            EXPECT_TRUE(
                table.stepUntil([&] { return leaver.tree().hasClass("CapsaLobbyScene"); }, SettleSeconds))
                << "the leaver never reached the lobby";
        }
        table.addPlayer();
        next.push_back(table.size() - 1);
        table.joinShownRoom(next.back());
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    std::vector<int64_t> beforeNext;
    for (size_t k : next) {
        beforeNext.push_back(table.coins(table.client(k)));
    }
    const auto shownNext = table.playToResult(next);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the next game";
    onlinetest::expectOneSettlement(table, next, shownNext, next, beforeNext);
}

// The master of a private room sends a player away before the game; a newcomer takes the seat
// and the master starts a game that ends alike everywhere.
TEST(OnlineKick, TheKickedLeavesAndTheOthersPlayAGameInHisSeat) {
    OnlineTable table("presence_kick");
    ASSERT_TRUE(table.serverReady());
    table.addPlayer();
    table.createRoom(table.client(0), Seats, true);
    table.addPlayer();
    table.inviteFromTable(0, 1, 1);
    ASSERT_FALSE(::testing::Test::HasFailure());

    onlinetest::DriveClient& master = table.client(0);
    onlinetest::DriveClient& kicked = table.client(1);
    // The seat widget is touched where it shows; its button asks to kick its player.
    ASSERT_TRUE(table.stepUntil([&] { return master.tree().has("seat1"); }, SettleSeconds));
    const onlinetest::ShownTree seated = master.tree();
    const onlinetest::ShownNode* seat = seated.find("seat1");
    master.tapAt(seat->midX(), seat->midY());
    ASSERT_TRUE(table.stepUntil([&] { return master.tree().has("action"); }, SettleSeconds))
        << "the master was not asked to kick";
    master.ok("tap action");
    EXPECT_TRUE(table.stepUntil([&] { return kicked.tree().hasClass("CapsaLobbyScene"); }, SettleSeconds))
        << "the kicked player stayed at the table";
    // Out of the lobby too, so that each invitation below finds the one newcomer waiting there.
    kicked.ok("tap back");
    kicked.ok("until MainMenuScene 30");

    std::vector<size_t> players{0};
    for (size_t seat = 1; seat < Seats; ++seat) {
        table.addPlayer();
        players.push_back(table.size() - 1);
        table.inviteFromTable(0, seat, players.back());
        ASSERT_FALSE(::testing::Test::HasFailure());
    }
    ASSERT_TRUE(table.stepUntil([&] { return master.tree().enabled("start"); }, SettleSeconds))
        << "the master could not start the full room";
    master.ok("tap start");
    std::vector<int64_t> before;
    for (size_t k : players) {
        before.push_back(table.coins(table.client(k)));
    }
    const auto shown = table.playToResult(players);
    ASSERT_FALSE(::testing::Test::HasFailure());
    onlinetest::expectOneSettlement(table, players, shown, players, before);
}

INSTANTIATE_TEST_SUITE_P(Trouble, OnlinePresence,
                         ::testing::Values(PresenceCase{"drop", Trouble::DropsAndResumes, 1},
                                           PresenceCase{"kill", Trouble::IsKilled, 2},
                                           PresenceCase{"timeout", Trouble::TimesOut, 0},
                                           PresenceCase{"leave", Trouble::Leaves, 1},
                                           PresenceCase{"master_leaves", Trouble::Leaves, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
