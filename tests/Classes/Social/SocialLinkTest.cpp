// Linking the social account to the backend account, from the settings popup and from the friends
// screen, through the shipped game and server: a link answered after the screen has been closed
// is still paid, once, and a link that fails keeps the social identity and shows the friends.

#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace systemtest {
namespace {

constexpr const char* kUser = "10000000001";
constexpr const char* kRewardText = "Congratulations, You are just received 100,000 coins reward!";

// To the main menu of a first start, with the social connect offer still up.
const std::vector<std::string> kStart{"set WheelBonusTime 2000000000", "until MainMenuScene 30", "wait 1.5"};

// The connect button of the settings popup, at the top of its list; the login stand-in then waits.
const std::vector<std::string> kFromSettings{"tap close",    "wait 0.5", "tap settings",        "wait 0.5",
                                             "tap settings", "wait 0.5", "tap FacebookConnect", "wait 1"};
// The connect offer's button, which opens the friends screen with the connection started.
const std::vector<std::string> kFromFriends{"tap fb_connect", "wait 1"};

struct LinkRow {
    const char* name;
    std::vector<std::string> open;
    // The server stops while the login stand-in waits: the link cannot be made.
    bool serverGone;
};

void PrintTo(const LinkRow& row, std::ostream* out) {
    *out << row.name;
}

void play(drive::DriveProcess& game, const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
        const std::string answer = game.ask(step);
        ASSERT_EQ(answer.rfind("ok", 0), 0u) << step << " -> " << answer;
    }
}

class SocialLink : public testing::TestWithParam<LinkRow> {
protected:
    TempFolder folder;
    ServerProcess server{folder.path() / "server"};
};

TEST_P(SocialLink, ALateAnswerIsPaidOnceAndAFailedLinkKeepsTheIdentity) {
    const LinkRow& row = GetParam();
    ASSERT_TRUE(server.start());
    const auto data = folder.path() / "game";
    std::string email;
    {
        auto game = startGame(server.address(), data);
        play(*game, kStart);
        play(*game, row.open);
        if (row.serverGone) {
            server.stop();
        }
        ASSERT_EQ(game->ask("host complete"), "ok");
        if (row.serverGone && row.open == kFromFriends) {
            ASSERT_EQ(game->ask("wait 1"), "ok");
            // The friends panel takes the connect offer's place, whatever the backend answered.
            const std::string friends = game->ask("tree");
            EXPECT_NE(friends.find("\"collect_all\""), std::string::npos) << friends;
            EXPECT_EQ(friends.find("\"fb_connect\""), std::string::npos) << friends;
        }
        // The player closes the screen before the backend's answer comes.
        ASSERT_EQ(game->ask("tap close"), "ok");
        ASSERT_EQ(game->ask("wait 1"), "ok");
        const std::string tree = game->ask("tree");
        EXPECT_EQ(tree.find("SettingsView"), std::string::npos) << tree;
        EXPECT_EQ(tree.find("FriendsView"), std::string::npos) << tree;
        EXPECT_EQ(game->ask("get FBUserID"), std::string("ok ") + kUser);
        if (row.serverGone) {
            EXPECT_EQ(game->ask("get UserCoins"), "ok 20000");
            EXPECT_EQ(tree.find(kRewardText), std::string::npos);
        } else {
            EXPECT_EQ(game->ask("get UserCoins"), "ok 120000");
            email = game->ask("get FBUserEmail").substr(3);
            EXPECT_NE(email.find('@'), std::string::npos) << email;
            // The message stands on the main menu, not on the screen that faded out.
            EXPECT_NE(tree.find(kRewardText), std::string::npos) << tree;
        }
        ASSERT_EQ(game->ask("wait 3"), "ok");
        game->finish();
    }
    // The player's e-mail address stays out of the log.
    if (!email.empty()) {
        EXPECT_EQ(readFile(folder.path() / "game.log").find(email), std::string::npos);
    }
    // The next start keeps the coins and the identity as they were left, and pays nothing more.
    if (!server.running()) {
        ASSERT_TRUE(server.start());
    }
    auto again = startGame(server.address(), data);
    ASSERT_EQ(again->ask("until MainMenuScene 30"), "ok");
    ASSERT_EQ(again->ask("wait 3"), "ok");
    EXPECT_EQ(again->ask("get UserCoins"), row.serverGone ? "ok 20000" : "ok 120000");
    EXPECT_EQ(again->ask("get FBUserID"), std::string("ok ") + kUser);
}

INSTANTIATE_TEST_SUITE_P(Screens, SocialLink,
                         testing::Values(LinkRow{"SettingsAnsweredLate", kFromSettings, false},
                                         LinkRow{"FriendsAnsweredLate", kFromFriends, false},
                                         LinkRow{"SettingsWithoutServer", kFromSettings, true},
                                         LinkRow{"FriendsWithoutServer", kFromFriends, true}),
                         [](const testing::TestParamInfo<LinkRow>& info) { return info.param.name; });

} // namespace
} // namespace systemtest
