// Changes repeated with their idempotency key, as a client does when an answer was lost: each is
// carried out once and the repeat gets the first answer.

#include "server/backend/AnsweredKeys.h"
#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace backend::test {
namespace {

struct RepeatedChange {
    const char* name;
    const char* operation;
    const char* body;
    // What the server holds afterwards, read back; the same after one request or two.
    std::function<std::string(TestBackend&, const Player&)> effect;
};

void PrintTo(const RepeatedChange& change, std::ostream* out) {
    *out << change.name;
}

std::string statistic(TestBackend& backend, const Player& player) {
    const Reply reply =
        backend.call("GetPlayerStatistics", R"({"StatisticNames":["slots_daily_coins"]})", player);
    return std::to_string(reply.json["Statistics"][0]["Value"].GetInt());
}

std::string coinBalance(TestBackend& backend, const Player&) {
    const Reply login = backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"a"})");
    return std::to_string(login.json["InfoResultPayload"]["UserVirtualCurrency"]["VC"].GetInt());
}

std::string dataVersion(TestBackend& backend, const Player& player) {
    const Reply reply = backend.call("GetUserData", R"({"IfChangedFromDataVersion":0})", player);
    return std::to_string(reply.json["DataVersion"].GetUint());
}

std::string emailLogin(TestBackend& backend, const Player&) {
    const Reply reply = backend.call("LoginWithEmailAddress",
                                     R"({"Email":"ann@example.com","Password":"secret7","TitleId":")" +
                                         BackendSettings{}.titleId + R"("})");
    return std::to_string(reply.status) + " " + reply.text("PlayFabId");
}

class RepeatedKey : public testing::TestWithParam<RepeatedChange> {};

TEST_P(RepeatedKey, IsCarriedOutOnceAndAnsweredAlike) {
    const RepeatedChange& change = GetParam();
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    const Reply first = backend.callWithKey(change.operation, change.body, player.ticket, "key-1");
    ASSERT_EQ(first.status, 200) << first.body;
    const std::string once = change.effect(backend, player);
    const Reply repeat = backend.callWithKey(change.operation, change.body, player.ticket, "key-1");
    EXPECT_EQ(repeat.status, 200);
    EXPECT_EQ(repeat.body, first.body);
    EXPECT_EQ(change.effect(backend, player), once);

    // Another key is another action.
    const Reply other = backend.callWithKey(change.operation, change.body, player.ticket, "key-2");
    EXPECT_NE(change.effect(backend, player) + other.body, once + first.body);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfChange, RepeatedKey,
    testing::Values(
        RepeatedChange{"statistics", "UpdatePlayerStatistics",
                       R"({"Statistics":[{"StatisticName":"slots_daily_coins","Value":88000}]})", statistic},
        RepeatedChange{"currency", "SubtractUserVirtualCurrency", R"({"VirtualCurrency":"VC","Amount":7000})",
                       coinBalance},
        RepeatedChange{"cloud save", "UpdateUserData", R"({"Data":{"UserLevel":"3"}})", dataVersion},
        RepeatedChange{"account", "AddUsernamePassword",
                       R"({"Email":"ann@example.com","Password":"secret7","Username":"ann"})", emailLogin}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(AnsweredKeys, BelongToOnePlayerAndOneOperation) {
    TestBackend backend;
    const Player ann = backend.loginDevice("a");
    const Player bob = backend.loginDevice("b");
    const std::string points = R"({"Statistics":[{"StatisticName":"slots_daily_coins","Value":5}]})";
    ASSERT_EQ(backend.callWithKey("UpdatePlayerStatistics", points, ann.ticket, "k").status, 200);
    // Bob's key of the same text is his own action.
    ASSERT_EQ(backend.callWithKey("UpdatePlayerStatistics", points, bob.ticket, "k").status, 200);
    EXPECT_EQ(statistic(backend, bob), "5");
    // A key used again for another operation is refused and acts on nothing.
    EXPECT_EQ(backend.callWithKey("UpdateUserData", R"({"Data":{"UserLevel":"3"}})", ann.ticket, "k").status,
              409);
    EXPECT_EQ(dataVersion(backend, ann), "0");
    // A malformed key is refused before anything is done.
    for (const std::string& key : {std::string(65, 'a'), std::string("a b"), std::string("k\x01")}) {
        EXPECT_EQ(backend.callWithKey("UpdatePlayerStatistics", points, ann.ticket, key).code(), 1000) << key;
    }
    EXPECT_EQ(statistic(backend, ann), "5");
    // A refusal is no answer to keep: the same key may still carry the change once it can be made.
    const std::string tooMuch = R"({"VirtualCurrency":"VC","Amount":20001})";
    EXPECT_EQ(backend.callWithKey("SubtractUserVirtualCurrency", tooMuch, ann.ticket, "m").code(), 1059);
    EXPECT_EQ(backend
                  .callWithKey("SubtractUserVirtualCurrency", R"({"VirtualCurrency":"VC","Amount":1})",
                               ann.ticket, "m")
                  .status,
              200);
}

TEST(AnsweredKeys, ARepeatedFirstLoginIsToldTheAccountIsNew) {
    TestBackend backend;
    const std::string login = R"({"AndroidDeviceId":"fresh","CreateAccount":true})";
    const Reply first = backend.callWithKey("LoginWithAndroidDeviceID", login, "", "login-1");
    const Reply repeat = backend.callWithKey("LoginWithAndroidDeviceID", login, "", "login-1");
    ASSERT_EQ(repeat.status, 200);
    EXPECT_TRUE(first.json["NewlyCreated"].GetBool());
    EXPECT_TRUE(repeat.json["NewlyCreated"].GetBool());
    EXPECT_EQ(repeat.text("PlayFabId"), first.text("PlayFabId"));
    // The repeat has a ticket of its own, and the next login is an ordinary one.
    EXPECT_NE(repeat.text("Ticket"), first.text("Ticket"));
    EXPECT_FALSE(
        backend.callWithKey("LoginWithAndroidDeviceID", login, "", "login-2").json["NewlyCreated"].GetBool());
}

TEST(AnsweredKeys, KeepEachPlayersNewestAnswersForABoundedTime) {
    TempDir dir;
    Database db(dir.path() / "keys.sqlite");
    AnsweredKeys::createTable(db);
    AnsweredKeys keys(db);
    constexpr int64_t start = 1'000'000;
    db.begin();
    keys.remember("P", "oldest", "Op", "{}", start);
    for (size_t n = 1; n < AnsweredKeys::keysPerPlayer; ++n) {
        std::string key = "k";
        key += std::to_string(n);
        keys.remember("P", key, "Op", "{}", start + 1);
    }
    keys.remember("Q", "q", "Op", "{}", start);
    EXPECT_TRUE(keys.find("P", "oldest"));
    keys.remember("P", "one more", "Op", "{}", start + 2);
    EXPECT_FALSE(keys.find("P", "oldest"));
    EXPECT_TRUE(keys.find("P", "k1"));
    EXPECT_TRUE(keys.find("Q", "q"));
    // After their lifetime the answers of that player go with his next change.
    keys.remember("P", "late", "Op", "{}", start + 2 + AnsweredKeys::lifetime);
    EXPECT_FALSE(keys.find("P", "one more"));
    EXPECT_TRUE(keys.find("P", "late"));
    db.commit();
}

} // namespace
} // namespace backend::test
