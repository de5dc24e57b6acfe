// Friends, news and the coin changes of the other players.

#include "tests/Classes/Backend/PlayfabTestSupport.h"

#include <sodium.h>

#include <chrono>

namespace playfabtest {
namespace {

// Bruno is set up through direct backend calls and Ada through the wrapper, so what the friend
// list shows about him has travelled through the server.
TEST_F(PlayfabTest, FriendsAndNewsFillTheirLists) {
    // Bruno plays, with level 9; the player is Ada.
    const backend::test::Player bruno = backend.loginSocial("10000000002");
    backend.call("UpdateUserData", R"({"Data":{"UserLevel":"9","UserCoins":"4321"}})", bruno);
    // Runs after the data update, so the script finds the level and coins that the friend entry is
    // later compared with.
    backend.call("ExecuteCloudScript", R"({"FunctionName":"updatePlayerStats"})", bruno);
    playfab().LoginWithFacebook(backend.socialToken("10000000001"));
    ASSERT_TRUE(awaitLoginOutcome());

    std::vector<int> codes;
    playfab().LoadFriends([&](int code) { codes.push_back(code); });
    playfab().LoadTitleNews([&](int code) { codes.push_back(code); });
    // Both loads are in flight together and share one vector. Since both must report 0, the order
    // of their answers doesn't matter.
    ASSERT_TRUE(queue.pumpUntil([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<int>{0, 0}));

    // Has to stop the test on a mismatch, because the next line takes element 0.
    ASSERT_EQ(playfab().GetFriends().size(), 1u);
    const PlayfabHelper::FriendInfo& buddy = playfab().GetFriends()[0];
    EXPECT_EQ(buddy.playFabId, bruno.id);
    EXPECT_EQ(buddy.facebookId, "10000000002");
    EXPECT_EQ(buddy.name, "Bruno Castellan");
    EXPECT_EQ(buddy.level, 9);
    EXPECT_EQ(buddy.funds, 4321);
    EXPECT_EQ(buddy.friendState, 2);

    const auto& news = playfab().GetLoadedNews();
    ASSERT_FALSE(news.empty());
    EXPECT_FALSE(news[0].newsId.empty());
    EXPECT_FALSE(news[0].author.empty());
    EXPECT_FALSE(news[0].text.empty());
    EXPECT_GT(news[0].timestamp, 0u);
}

// Base64 of the name. The length macro counts the terminating NUL, which the final resize drops:
// the 6 bytes of "Winner" need 9 characters of room and give a text of 8.
std::string onlineName(const std::string& plain) {
    std::string encoded(sodium_base64_ENCODED_LEN(plain.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(plain.data()),
                      plain.size(), sodium_base64_VARIANT_ORIGINAL);
    encoded.resize(encoded.size() - 1);
    return encoded;
}

TEST_F(PlayfabTest, CoinChangesOfOtherPlayersReachTheirAccounts) {
    const backend::test::Player other = backend.loginDevice("other-phone");
    backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":"Winner"})", other);
    playfab().LoginWithFacebook(backend.socialToken("10000000001"));
    ASSERT_TRUE(awaitLoginOutcome());
    // The room service saw both at a table of two play a game, and the other player leave during it.
    const std::string mine = onlineName("Ada Brightwell@fbuser#!$" + profile().getPlayfabID());
    const std::string theirs = onlineName("Winner");
    const uint64_t game =
        games->started("1", {mine, theirs},
                       {{"maxplayers", "2"},
                        {"betusingcoins", "1"},
                        {"deposite", "100"},
                        {"players_stored", R"({"0":")" + mine + R"(","1":")" + theirs + R"("})"}});
    // The order tells the story the backend checks the change against: a move is made, the other
    // player leaves, a minute passes, and then the game ends.
    games->moved(game, "thrown");
    games->left(game, theirs);
    games->advanceClock(std::chrono::minutes(1));
    games->ended(game);
    playfab().addCoins2AnotherPlayers({{theirs, -500}});
    // An empty list is accepted too, and must not disturb the change sent just before it.
    playfab().addCoins2AnotherPlayers({});
    settle();
    // The account started with 20000 and the change was -500, which leaves 19500.
    EXPECT_EQ(serverAccount("other-phone").json["InfoResultPayload"]["UserVirtualCurrency"]["VC"].GetInt(),
              19500);
}

} // namespace
} // namespace playfabtest
