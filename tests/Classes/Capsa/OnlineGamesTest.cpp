// Whole games of online Big Two between separate game processes on one server, played by taps.

#include "tests/Classes/Capsa/Online/OnlineTable.h"

#include <gtest/gtest.h>

using onlinetest::OnlineTable;

namespace {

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
        onlinetest::expectOneSettlement(table, players, shown, players, before);
        for (size_t k : players) {
            table.client(k).ok("tap result_ok");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seats, OnlineGames, ::testing::Values(2U, 3U, 4U));

} // namespace
