// The game's data folder damaged under it, between launches or while it runs: the account and
// the coins the player saw are kept, and the player is told what cannot be kept.

#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace systemtest {
namespace {

// Asks and expects a plain "ok"; gives the text after "ok ".
std::string ok(drive::DriveProcess& game, const std::string& command) {
    const std::string answer = game.ask(command);
    EXPECT_TRUE(answer == "ok" || answer.rfind("ok ", 0) == 0) << command << " -> " << answer;
    return answer.size() > 3 ? answer.substr(3) : std::string{};
}

TEST(DataFolderFaults, ADeviceIdEmptiedOrGarbledBetweenLaunchesKeepsTheAccount) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const auto data = folder.path() / "player";
    std::string playerId;
    {
        auto game = startGame(server.address(), data);
        ok(*game, "until MainMenuScene 30");
        playerId = ok(*game, "get PlayfabID");
        ok(*game, "set UserCoins 2520000");
        ASSERT_EQ(game->finish(), 0);
    }
    for (const char* damage : {"", "\x01\x02 not an id"}) {
        SCOPED_TRACE(testing::Message() << "device-id now holds \"" << damage << "\"");
        std::ofstream(data / "device-id", std::ios::trunc) << damage;
        auto game = startGame(server.address(), data);
        ok(*game, "until MainMenuScene 30");
        EXPECT_EQ(ok(*game, "get PlayfabID"), playerId);
        EXPECT_EQ(ok(*game, "get UserCoins"), "2520000");
        ASSERT_EQ(game->finish(), 0);
    }
}

} // namespace
} // namespace systemtest
