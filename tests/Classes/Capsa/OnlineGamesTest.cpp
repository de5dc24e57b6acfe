// Whole games of online Big Two between separate game processes on one server, played by taps.

#include "tests/Classes/Capsa/Online/OnlineTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// Both players connect with 50 coins on their cards and are paid a coin pack in the lobby for a
// purchase begun on the main menu. Whichever loses owes more than 50: he pays it all, as the card
// he sits down with shows what he has.
TEST(OnlineCards, ALoserWhoBoughtCoinsInTheLobbyPaysHisWholeLoss) {
    constexpr int64_t Published = 50;
    constexpr int64_t Pack = 2'500'000;
    OnlineTable table("bought");
    ASSERT_TRUE(table.serverReady());
    const auto beginPurchase = [](onlinetest::DriveClient& game) {
        // The social connect popup of a first main menu covers the footer.
        game.ok("wait 1.5");
        game.ask("tap close");
        game.ok("wait 0.5");
        game.ok("tap buy_coins");
        game.ok("wait 0.5");
        game.ok("tap com.wrenhaze.games.brassmarigol.emberhall.iap1");
        game.ok("tap buybutton");
    };
    // Connected with a card of 50 coins: the store's answer comes now.
    const auto completePurchase = [&](onlinetest::DriveClient& game) {
        EXPECT_EQ(table.coins(game), Published);
        game.ok("host complete");
        game.ok("wait 0.5");
        EXPECT_EQ(table.coins(game), Published + Pack);
    };
    for (int k = 0; k < 2; ++k) {
        table.addPlayer(Published, {beginPurchase, completePurchase});
    }
    table.seatEveryone(2);
    ASSERT_FALSE(::testing::Test::HasFailure());
    const std::vector<size_t> players{0, 1};
    const std::vector<int64_t> before{Published + Pack, Published + Pack};
    const auto shown = table.playToResult(players);
    ASSERT_FALSE(::testing::Test::HasFailure());
    onlinetest::expectOneSettlement(table, players, shown, players, before);
    const int64_t lost = std::min(table.coins(table.client(0)), table.coins(table.client(1))) - before[0];
    EXPECT_LT(lost, -Published);
}

} // namespace
