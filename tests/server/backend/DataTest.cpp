// The player's stored data, balances, friends and the title news.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

namespace backend::test {
namespace {

// Values are kept as the exact text the client sent, and the version counts accepted update
// requests, not changed keys. Reads at the end are compared with what two accepted updates left
// behind.
TEST(BackendData, StoresTextsUnchangedAndCountsVersionsOnlyOnUpdates) {
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    const std::string progress(200000, 'Q');
    // The values are chosen to break if the server parsed them as numbers: an empty text, a
    // negative and leading zeros must all come back character for character.
    const std::string update =
        R"({"Data":{"progress":")" + progress +
        R"(","UserExperience":"","UserCoins":"-5","UserGems":"007","UserLevel":"12"}})";
    const Reply first = backend.call("UpdateUserData", update, player);
    ASSERT_EQ(first.status, 200);
    // Five keys in one request raise the version by one, from 0 to 1.
    EXPECT_EQ(first.json["DataVersion"].GetUint(), 1u);
    // An update merges: only UserLevel is sent here, and the other four values must still be there
    // when the data is read below.
    EXPECT_EQ(backend.call("UpdateUserData", R"({"Data":{"UserLevel":"13"}})", player)
                  .json["DataVersion"]
                  .GetUint(),
              2u);
    // Reads, logins and refused updates leave the version alone.
    backend.call("GetUserData", "{}", player);
    // A key the server does not know is refused with 1000.
    EXPECT_EQ(backend.call("UpdateUserData", R"({"Data":{"Other":"x"}})", player).code(), 1000);
    // A known key is refused too when its value is a JSON number instead of a string.
    EXPECT_EQ(backend.call("UpdateUserData", R"({"Data":{"UserLevel":13}})", player).code(), 1000);

    // The caller's version 0 is older than the stored 2, so the full data comes back. The refused
    // updates between left it at 2.
    const Reply data = backend.call("GetUserData", R"({"IfChangedFromDataVersion":0})", player);
    EXPECT_EQ(data.json["DataVersion"].GetUint(), 2u);
    // The reference points into the document held by data, so that reply has to outlive it.
    const auto& values = data.json["Data"];
    EXPECT_EQ(values["progress"]["Value"].GetString(), progress);
    EXPECT_STREQ(values["UserExperience"]["Value"].GetString(), "");
    EXPECT_STREQ(values["UserCoins"]["Value"].GetString(), "-5");
    EXPECT_STREQ(values["UserGems"]["Value"].GetString(), "007");
    EXPECT_STREQ(values["UserLevel"]["Value"].GetString(), "13");
    // A caller who already has version 2 gets an empty object, which spares sending the long
    // progress text again.
    EXPECT_TRUE(
        backend.call("GetUserData", R"({"IfChangedFromDataVersion":2})", player).json["Data"].ObjectEmpty());

    // A login carries the same data and version in its payload, and does not count as an update
    // itself.
    const Reply login = backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"a"})");
    EXPECT_EQ(login.json["InfoResultPayload"]["UserDataVersion"].GetUint(), 2u);
    EXPECT_STREQ(login.json["InfoResultPayload"]["UserData"]["UserLevel"]["Value"].GetString(), "13");
}

// The new player is expected to start with 20000 VC and 10 GM; the amounts below are picked around
// these two balances.
TEST(BackendData, SubtractsCurrencyWithinTheBalanceOnly) {
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    // The amount is put into the JSON without quotes, so that "1.5" and "-1" arrive as numbers and
    // not as strings.
    const auto subtract = [&](const std::string& currency, const std::string& amount) {
        return backend.call("SubtractUserVirtualCurrency",
                            R"({"VirtualCurrency":")" + currency + R"(","Amount":)" + amount + "}", player);
    };
    // Subtracting -1 would add a coin, so a negative amount is an invalid request (1000), unlike
    // an amount above the balance (1059).
    EXPECT_EQ(subtract("VC", "-1").code(), 1000);
    EXPECT_EQ(subtract("VC", "20001").code(), 1059);
    EXPECT_EQ(subtract("XX", "1").code(), 1000);
    EXPECT_EQ(subtract("VC", "1.5").code(), 1000);
    // The whole balance may be spent: 20000 - 20000 leaves 0. That it still holds 20000 also shows
    // that the four refusals above took nothing.
    const Reply coins = subtract("VC", "20000");
    ASSERT_EQ(coins.status, 200);
    EXPECT_EQ(coins.json["Balance"].GetInt(), 0);
    EXPECT_EQ(subtract("GM", "4").json["Balance"].GetInt(), 6);
    EXPECT_EQ(subtract("VC", "1").code(), 1059);

    // A new login reads the balances back, so the subtractions were stored and not just computed
    // for the replies.
    const Reply login = backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"a"})");
    const auto& balances = login.json["InfoResultPayload"]["UserVirtualCurrency"];
    EXPECT_EQ(balances["VC"].GetInt(), 0);
    EXPECT_EQ(balances["GM"].GetInt(), 6);
}

TEST(BackendData, FriendsAreTheSocialFriendsWhoPlay) {
    TestBackend backend;
    // Ada's friends are Bruno, Clara and Dev; Dev does not play, Esme is no friend of hers.
    const Player ada = backend.loginSocial("10000000001");
    const Player bruno = backend.loginSocial("10000000002");
    const Player clara = backend.loginSocial("10000000003");
    backend.loginSocial("10000000005");
    // Bruno's data has to be saved before updatePlayerStats runs, because the statistics his
    // friends see are taken from it.
    backend.call("UpdateUserData", R"({"Data":{"UserLevel":"9","UserCoins":"-3"}})", bruno);
    backend.call("ExecuteCloudScript", R"({"FunctionName":"updatePlayerStats"})", bruno);

    const Reply reply = backend.call(
        "GetFriendsList",
        R"({"IncludeFacebookFriends":true,"ProfileConstraints":{"ShowLinkedAccounts":true,"ShowStatistics":true}})",
        ada);
    ASSERT_EQ(reply.status, 200);
    const auto& friends = reply.json["Friends"];
    // Three friends less the one who does not play makes two; the player who is no friend has
    // logged in as well and must still be left out.
    ASSERT_EQ(friends.Size(), 2u);
    EXPECT_EQ(friends[0]["FriendPlayFabId"].GetString(), bruno.id);
    EXPECT_EQ(friends[1]["FriendPlayFabId"].GetString(), clara.id);
    const auto& linked = friends[0]["Profile"]["LinkedAccounts"][0];
    EXPECT_STREQ(linked["Platform"].GetString(), "Facebook");
    EXPECT_STREQ(linked["PlatformUserId"].GetString(), "10000000002");
    EXPECT_STREQ(linked["Username"].GetString(), "Bruno Castellan");
    const auto& statistics = friends[0]["Profile"]["Statistics"];
    ASSERT_EQ(statistics.Size(), 2u);
    EXPECT_STREQ(statistics[0]["Name"].GetString(), "funds");
    // The saved coins are -3, but the statistic shows 0: funds are not published below zero.
    EXPECT_EQ(statistics[0]["Value"].GetInt(), 0);
    EXPECT_STREQ(statistics[1]["Name"].GetString(), "level");
    EXPECT_EQ(statistics[1]["Value"].GetInt(), 9);

    // A player without a social link has no friends.
    EXPECT_EQ(backend.call("GetFriendsList", "{}", backend.loginDevice("lonely")).json["Friends"].Size(), 0u);
}

TEST(BackendData, NewsComeNewestFirstWithStableIdsAndJsonBodies) {
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    const Reply all = backend.call("GetTitleNews", R"({"Count":10})", player);
    const auto& news = all.json["News"];
    ASSERT_GE(news.Size(), 2u);
    // The size is unsigned, so the bound is written as i + 1 < Size() instead of subtracting from
    // it. The strict comparison also demands that no two news share a timestamp.
    for (rapidjson::SizeType i = 0; i + 1 < news.Size(); ++i) {
        EXPECT_GT(news[i]["Timestamp"].GetInt64(), news[i + 1]["Timestamp"].GetInt64());
    }
    // The body is JSON text inside a JSON string, so it takes a second parse of its own.
    rapidjson::Document body;
    body.Parse(news[0]["Body"].GetString());
    EXPECT_TRUE(body["author"].IsString());
    EXPECT_TRUE(body["text"].IsString());
    // The limit keeps the newest entry, and its id must equal the one from the earlier call, so
    // that a client can recognise news it has seen.
    const Reply one = backend.call("GetTitleNews", R"({"Count":1})", player);
    ASSERT_EQ(one.json["News"].Size(), 1u);
    EXPECT_STREQ(one.json["News"][0]["NewsId"].GetString(), news[0]["NewsId"].GetString());
}

} // namespace
} // namespace backend::test
