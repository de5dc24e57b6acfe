// Whole games of online Big Two between separate game processes on one server, played by taps.

#include "tests/Classes/Capsa/Online/OnlineTable.h"

#include <gtest/gtest.h>
#include <numeric>

using onlinetest::OnlineTable;
using onlinetest::ResultRow;

namespace {

// Every client shows the same rows, the scores sum to zero, and each player's balance moved by his
// own row: the players' changes are exactly the rows' changes.
void expectOneSettlement(OnlineTable& table, const std::vector<size_t>& players,
                         const std::vector<std::vector<ResultRow>>& shown,
                         const std::vector<int64_t>& before) {
    ASSERT_EQ(shown.size(), players.size());
    ASSERT_EQ(shown[0].size(), players.size());
    for (size_t k = 1; k < shown.size(); ++k) {
        EXPECT_EQ(shown[k], shown[0]) << "client " << players[k] << " shows other scores";
    }
    const int32_t sum =
        std::accumulate(shown[0].begin(), shown[0].end(), 0,
                        [](int32_t total, const ResultRow& row) { return total + row.score; });
    EXPECT_EQ(sum, 0);
    std::vector<int64_t> expected;
    for (const ResultRow& row : shown[0]) {
        expected.push_back(row.score * OnlineTable::Deposit);
    }
    std::vector<int64_t> changes;
    for (size_t k = 0; k < players.size(); ++k) {
        changes.push_back(table.coins(table.client(players[k])) - before[k]);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(changes.begin(), changes.end());
    EXPECT_EQ(changes, expected);
}

class OnlineGames : public ::testing::TestWithParam<uint32_t> {};

TEST_P(OnlineGames, TwoWholeGamesInARowSettleTheSameScoresEverywhere) {
    const uint32_t seats = GetParam();
    OnlineTable table("games" + std::to_string(seats));
    ASSERT_TRUE(table.serverReady());
    std::vector<size_t> players;
    for (uint32_t k = 0; k < seats; ++k) {
        table.addPlayer();
        players.push_back(k);
    }
    table.seatEveryone(seats);
    ASSERT_FALSE(::testing::Test::HasFailure());
    for (int game = 0; game < 2; ++game) {
        std::vector<int64_t> before;
        for (size_t k : players) {
            before.push_back(table.coins(table.client(k)));
        }
        const auto shown = table.playToResult(players);
        ASSERT_FALSE(::testing::Test::HasFailure()) << "game " << game;
        expectOneSettlement(table, players, shown, before);
        for (size_t k : players) {
            table.client(k).ok("tap result_ok");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seats, OnlineGames, ::testing::Values(2U, 3U, 4U));

} // namespace
