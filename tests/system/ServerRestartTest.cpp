// casino-server killed outright while a game is connected, then started again on the same
// address and data: the acknowledged progress is there, and the game's next login finds it.

#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>

namespace systemtest {
namespace {

constexpr int kUploadPolls = 20;

TEST(ServerRestart, AcknowledgedProgressOutlivesAKillAndTheSameAddressServesAgain) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const auto folderA = folder.path() / "a";
    {
        auto a = startGame(server.address(), folderA);
        ASSERT_EQ(a->ask("until MainMenuScene 30"), "ok");
        const std::string firstVersion = a->ask("get DataVersion");
        ASSERT_EQ(a->ask("set UserCoins 64000"), "ok");
        std::string version = firstVersion;
        for (int poll = 0; poll < kUploadPolls && version == firstVersion; ++poll) {
            ASSERT_EQ(a->ask("wait 0.5"), "ok");
            version = a->ask("get DataVersion");
        }
        ASSERT_NE(version, firstVersion);
        server.kill9();
        EXPECT_EQ(a->finish(), 0);
    }
    ASSERT_TRUE(server.start()) << readFile(server.logFile());

    // Another folder on the same device id and no profile of its own takes the account's copy.
    const auto folderB = folder.path() / "b";
    std::filesystem::create_directories(folderB);
    std::filesystem::copy_file(folderA / "device-id", folderB / "device-id");
    auto b = startGame(server.address(), folderB);
    ASSERT_EQ(b->ask("until MainMenuScene 30"), "ok");
    EXPECT_EQ(b->ask("get UserCoins"), "ok 64000");
    EXPECT_EQ(b->finish(), 0);
}

} // namespace
} // namespace systemtest
