// The game's data folder damaged under it, between launches or while it runs: the account and
// the coins the player saw are kept, and the player is told what cannot be kept.

#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>

namespace systemtest {
namespace {

// Asks and expects a plain "ok"; gives the text after "ok ".
std::string ok(drive::DriveProcess& game, const std::string& command) {
    const std::string answer = game.ask(command);
    EXPECT_TRUE(answer == "ok" || answer.rfind("ok ", 0) == 0) << command << " -> " << answer;
    return answer.size() > 3 ? answer.substr(3) : std::string{};
}

// The data folder on a small disk of this test's own, or seen read-only: mounts in a mount
// namespace of the test process, which its games share and nothing else sees.
class BrokenDisk {
public:
    explicit BrokenDisk(std::filesystem::path folder)
        : folder(std::move(folder)) {
        std::filesystem::create_directories(this->folder);
        available = unshare(CLONE_NEWNS) == 0 &&
                    mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    mount("tmpfs", this->folder.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~BrokenDisk() {
        if (readOnly) {
            umount(folder.c_str());
        }
        if (available) {
            umount2(folder.c_str(), MNT_DETACH);
        }
    }
    // Mounting needs the rights of the machine's administrator, which CI has.
    bool usable() const { return available; }

    // Fills the disk up to its last byte.
    void fill() {
        std::ofstream filler(folder / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    // From now on the folder is read-only to whoever opens a file in it; what the game holds
    // open (its lock) stays as it is.
    bool makeReadOnly() {
        readOnly = mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                   mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        return readOnly;
    }
    void mend() {
        if (readOnly) {
            umount(folder.c_str());
            readOnly = false;
        }
        std::filesystem::remove(folder / "filler");
    }

private:
    std::filesystem::path folder;
    bool available = false;
    bool readOnly = false;
};

class DiskFault : public testing::TestWithParam<bool> {};

// A pack bought right after an upload, on a disk that takes no more, and the game closed at
// once: the player was told, and the next launch has the pack's coins from the cloud copy.
TEST_P(DiskFault, APurchaseJustBeforeClosingIsKeptByTheCloudAndThePlayerIsTold) {
    const bool readOnly = GetParam();
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const auto data = folder.path() / "player";
    BrokenDisk disk(data);
    if (!disk.usable()) {
        GTEST_SKIP() << "no small disk can be mounted here";
    }
    {
        auto game = startGame(server.address(), data);
        // The daily wheel of a first visit would cover the footer bar.
        ok(*game, "set WheelBonusTime 2000000000");
        ok(*game, "until MainMenuScene 30");
        // The social connect popup of the first main menu.
        ok(*game, "wait 1.5");
        ok(*game, "tap close");
        ok(*game, "wait 0.5");
        ok(*game, "tap buy_coins");
        ok(*game, "wait 3.5");
        // This save uploads at once; the purchase follows well within the upload interval.
        ok(*game, "set WheelBonusTime 2000000001");
        if (readOnly) {
            ASSERT_TRUE(disk.makeReadOnly());
        } else {
            disk.fill();
        }
        ok(*game, "tap com.wrenhaze.games.brassmarigol.emberhall.iap1");
        ok(*game, "tap buybutton");
        ok(*game, "host complete");
        ok(*game, "wait 0.2");
        ASSERT_EQ(ok(*game, "get UserCoins"), "2520000");
        const std::string shown = ok(*game, "tree");
        EXPECT_NE(shown.find("Your progress cannot be stored on this device"), std::string::npos) << shown;
        EXPECT_EQ(game->finish(), 0);
    }
    disk.mend();
    auto game = startGame(server.address(), data);
    ok(*game, "until MainMenuScene 30");
    EXPECT_EQ(ok(*game, "get UserCoins"), "2520000");
    EXPECT_EQ(game->finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(FullOrReadOnly, DiskFault, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ReadOnly" : "Full";
                         });

TEST(DataFolderFaults, AFolderDeletedWhileTheGameRunsIsWrittenAgainAndStaysItsOwn) {
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const auto data = folder.path() / "player";
    auto game = startGame(server.address(), data);
    ok(*game, "set WheelBonusTime 2000000000");
    ok(*game, "until MainMenuScene 30");
    // Logged in through the social stand-in, whose user this game alone may log in as again.
    ok(*game, "wait 1.5");
    ok(*game, "tap fb_connect");
    ok(*game, "wait 1");
    ok(*game, "host complete");
    ok(*game, "wait 3");
    const std::string socialUser = ok(*game, "get FBUserID");
    ASSERT_FALSE(socialUser.empty());
    const std::string playerId = ok(*game, "get PlayfabID");
    ok(*game, "set UserCoins 2520000");
    ok(*game, "set UserGems 70");

    std::filesystem::remove_all(data);
    ok(*game, "wait 1.5");
    for (const std::string& file :
         std::vector<std::string>{"brassmarigol.lock", "profile.dat", "device-id", "device-id.copy",
                                  "social-session", "social-" + socialUser + ".secret"}) {
        EXPECT_TRUE(std::filesystem::exists(data / file)) << file;
    }
    // A second game on the folder meanwhile is turned away, as on any folder in use.
    auto second = startGame(server.address(), data);
    EXPECT_EQ(second->ask("wait 0.1").rfind("error Another game is already running", 0), 0u);
    ASSERT_EQ(game->finish(), 0);

    auto again = startGame(server.address(), data);
    ok(*again, "until MainMenuScene 30");
    EXPECT_EQ(ok(*again, "get FBUserID"), socialUser);
    EXPECT_EQ(ok(*again, "get PlayfabID"), playerId);
    EXPECT_EQ(ok(*again, "get UserCoins"), "2520000");
    EXPECT_EQ(ok(*again, "get UserGems"), "70");
    EXPECT_EQ(again->finish(), 0);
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
