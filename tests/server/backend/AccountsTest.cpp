// Logins, links and the account operations, with every error code the game tells apart.

#include "tests/server/backend/TestBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace backend::test {
namespace {

// Sends JSON requests to a test backend and compares the status, error code and fields of each
// reply with fixed expectations. Every test starts a TestBackend of its own, while inside a test
// the calls build on one another, so their order matters. Players come from device logins, and
// later requests are made in their name. Several refusals are followed by a login or another
// request that shows what state they left behind. A code of 0 stands for a request that was
// carried out.
const std::string title = R"("TitleId":"B7A3")";

// The values are pasted in without escaping, so they must hold no quotes or backslashes. Unlike
// the login bodies, this one carries no TitleId.
std::string signUp(const std::string& email, const std::string& password, const std::string& name) {
    return R"({"Email":")" + email + R"(","Password":")" + password + R"(","Username":")" + name + "\"}";
}

std::string emailLogin(const std::string& email, const std::string& password) {
    return R"({"Email":")" + email + R"(","Password":")" + password + "\"," + title + "}";
}

// The code of the answer to a recovery mail asked for that address.
int recoveryMail(TestBackend& backend, const std::string& email) {
    return backend
        .call("SendAccountRecoveryEmail",
              R"({"Email":")" + email + R"(","EmailTemplateId":"5E1D9C0A7F3B2846",)" + title + "}")
        .code();
}

TEST(BackendAccounts, DeviceLoginCreatesOnceAndStartsWithTheStartingMoney) {
    TestBackend backend;
    const Reply first =
        backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"d1","CreateAccount":true})");
    ASSERT_EQ(first.status, 200);
    EXPECT_TRUE(first.json["NewlyCreated"].GetBool());
    const std::string id = first.text("PlayFabId");
    EXPECT_EQ(id.size(), 16u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    const auto& payload = first.json["InfoResultPayload"];
    // The login answer itself carries the starting balances and data version 0. UserData must be
    // an object even before the first save, not null or absent.
    EXPECT_EQ(payload["UserVirtualCurrency"]["VC"].GetInt(), 20000);
    EXPECT_EQ(payload["UserVirtualCurrency"]["GM"].GetInt(), 10);
    EXPECT_EQ(payload["UserDataVersion"].GetUint(), 0u);
    EXPECT_TRUE(payload["UserData"].IsObject());

    // CreateAccount is left out this time, which is enough for a device that already has an
    // account. The id stays the same, but the ticket is a new one.
    const Reply again = backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"d1"})");
    EXPECT_FALSE(again.json["NewlyCreated"].GetBool());
    EXPECT_EQ(again.text("PlayFabId"), id);
    EXPECT_NE(again.text("Ticket"), first.text("Ticket"));

    EXPECT_EQ(backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"d2"})").code(), 1001);
    EXPECT_EQ(
        backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"","CreateAccount":true})").code(),
        1000);
}

TEST(BackendAccounts, SignUpRefusesWithTheCodesOfTheAccountDialog) {
    TestBackend backend;
    const Player owner = backend.loginDevice("owner");
    ASSERT_EQ(backend.call("AddUsernamePassword", signUp("ann@example.com", "secret1", "ann"), owner).status,
              200);

    const Player other = backend.loginDevice("other");
    struct Case {
        std::string body;
        int code;
    };
    // The flaws in order: a password of five characters, a domain without a dot, no at sign, a
    // taken address, a name of one character, a name with a space, a taken name and a missing
    // password. The taken address is written in capitals, so it is caught only if addresses are
    // compared without regard to case.
    const Case cases[] = {
        {signUp("bob@example.com", "12345", "bob"), 1008},
        {signUp("bob@example", "secret1", "bob"), 1005},
        {signUp("bob example.com", "secret1", "bob"), 1005},
        {signUp("ANN@example.com", "secret1", "bob"), 1006},
        {signUp("bob@example.com", "secret1", "b"), 1007},
        {signUp("bob@example.com", "secret1", "bob smith"), 1007},
        {signUp("bob@example.com", "secret1", "ann"), 1009},
        {R"({"Email":"bob@example.com","Username":"bob"})", 1000},
    };
    for (const Case& c : cases) {
        // The same account makes all these attempts, so a refusal that had stored part of its body
        // would spoil the sign-up after the loop.
        const Reply reply = backend.call("AddUsernamePassword", c.body, other);
        EXPECT_EQ(reply.code(), c.code) << c.body;
    }
    // None of the refusals attached anything: the other account can still sign up.
    EXPECT_EQ(backend.call("AddUsernamePassword", signUp("bob@example.com", "secret1", "bob"), other).status,
              200);
    // And an account signs up only once.
    EXPECT_EQ(
        backend.call("AddUsernamePassword", signUp("ann2@example.com", "secret1", "ann2"), owner).code(),
        1000);
}

TEST(BackendAccounts, PasswordLoginsFindTheAccountAndRefuseUnknownNamesAsWrongPasswords) {
    TestBackend backend;
    const Player owner = backend.loginDevice("owner");
    ASSERT_EQ(backend.call("AddUsernamePassword", signUp("ann@example.com", "secret1", "ann"), owner).status,
              200);

    const Reply byEmail = backend.call("LoginWithEmailAddress", emailLogin("Ann@Example.com", "secret1"));
    ASSERT_EQ(byEmail.status, 200);
    EXPECT_EQ(byEmail.text("PlayFabId"), owner.id);
    EXPECT_FALSE(byEmail.json["NewlyCreated"].GetBool());
    const Reply byName =
        backend.call("LoginWithPlayFab", R"({"Username":"ann","Password":"secret1",)" + title + "}");
    EXPECT_EQ(byName.text("PlayFabId"), owner.id);

    struct Case {
        std::string operation;
        std::string body;
        int code;
    };
    const Case cases[] = {
        {"LoginWithEmailAddress", emailLogin("ann@example.com", "secret2"), 1142},
        {"LoginWithEmailAddress", emailLogin("not-an-address", "secret1"), 1000},
        {"LoginWithEmailAddress", emailLogin("ann@example.com", ""), 1000},
        {"LoginWithEmailAddress", R"({"Email":"ann@example.com","Password":"secret1","TitleId":"0000"})",
         1000},
        {"LoginWithPlayFab", R"({"Username":"ann","Password":"wrong!",)" + title + "}", 1142},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(backend.call(c.operation, c.body).code(), c.code) << c.body;
    }

    // A name without an account gets the very answer of a wrong password: nothing tells a
    // stranger which names exist.
    const auto answer = [&](const std::string& operation, const std::string& body) {
        // Status, code and message are joined into one string, so a difference in the wording
        // alone would make the comparisons below fail.
        const Reply reply = backend.call(operation, body);
        return std::to_string(reply.status) + " " + std::to_string(reply.code()) + " " +
               reply.text("message");
    };
    EXPECT_EQ(answer("LoginWithEmailAddress", emailLogin("nobody@example.com", "secret1")),
              answer("LoginWithEmailAddress", emailLogin("ann@example.com", "secret3")));
    EXPECT_EQ(answer("LoginWithPlayFab", R"({"Username":"nobody","Password":"secret1",)" + title + "}"),
              answer("LoginWithPlayFab", R"({"Username":"ann","Password":"wrong!!",)" + title + "}"));
    // The two comparisons above would also hold if both sides failed alike in some other way, so
    // the expected answer is spelled out once.
    EXPECT_EQ(answer("LoginWithPlayFab", R"({"Username":"ann","Password":"wrong!!",)" + title + "}"),
              "401 1142 wrong user name or password");
}

TEST(BackendAccounts, DeviceLinkMovesADeviceOfAnotherAccountOnlyWhenForced) {
    TestBackend backend;
    const Player first = backend.loginDevice("phone");
    const Player second = backend.loginDevice("tablet");
    const auto owner = [&] {
        // Logging in without CreateAccount reads who holds the device and cannot make a new
        // account, so asking does not disturb the link under test.
        return backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"phone"})").text("PlayFabId");
    };
    const auto link = [&](const std::string& body, const Player& player) {
        return backend.call("LinkAndroidDeviceID", body, player).code();
    };
    EXPECT_EQ(link(R"({"AndroidDeviceId":"phone"})", second), 1203);
    EXPECT_EQ(link(R"({"AndroidDeviceId":"phone","ForceLink":false})", second), 1203);
    EXPECT_EQ(owner(), first.id);
    // Its own device, or one nobody has, links without force.
    EXPECT_EQ(link(R"({"AndroidDeviceId":"phone"})", first), 0);
    EXPECT_EQ(link(R"({"AndroidDeviceId":"watch"})", second), 0);
    EXPECT_EQ(link(R"({"AndroidDeviceId":"phone","ForceLink":true})", second), 0);
    EXPECT_EQ(owner(), second.id);
    // Were both ids equal, the owner checks above would pass without any move having happened.
    EXPECT_NE(first.id, second.id);
}

TEST(BackendAccounts, SocialLinkIsOncePerAccountAndOncePerUser) {
    TestBackend backend;
    const Player linked = backend.loginDevice("a");
    const Player other = backend.loginDevice("b");
    const std::string ada = backend.socialToken("10000000001");
    const std::string bruno = backend.socialToken("10000000002");
    const auto link = [&](const Player& player, const std::string& token) {
        return backend.call("LinkFacebookAccount", R"({"AccessToken":")" + token + "\"}", player).code();
    };
    EXPECT_EQ(link(linked, ada), 0);
    // Already linked is tested first, also for the same user.
    EXPECT_EQ(link(linked, ada), 1011);
    EXPECT_EQ(link(linked, bruno), 1011);
    // This account has no social link yet, so the clash is now on the side of the social user:
    // 1012 instead of 1011. A token that stands for no user gives 1013.
    EXPECT_EQ(link(other, ada), 1012);
    EXPECT_EQ(link(other, "forged"), 1013);
    // This user was refused above for the first account. That refusal did not tie him to it, so he
    // can still be linked here.
    EXPECT_EQ(link(other, bruno), 0);

    // A social login then finds the linked account instead of making one.
    const Reply login =
        backend.call("LoginWithFacebook", R"({"AccessToken":")" + ada + R"(","CreateAccount":true})");
    EXPECT_EQ(login.text("PlayFabId"), linked.id);
    EXPECT_FALSE(login.json["NewlyCreated"].GetBool());
    EXPECT_EQ(backend.call("LoginWithFacebook", R"({"AccessToken":"forged","CreateAccount":true})").code(),
              1013);
}

TEST(BackendAccounts, RecoveryMailNeedsAnAccountAndAContactAddress) {
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    ASSERT_EQ(backend.call("AddUsernamePassword", signUp("ann@example.com", "secret1", "ann"), player).status,
              200);
    const auto recover = [&](const std::string& email) { return recoveryMail(backend, email); };
    // No account has this address, hence 1001. The next address has an account but no contact
    // address to send to, hence 1325. Neither refusal uses up the hourly limit, as three mails
    // still go out below.
    EXPECT_EQ(recover("nobody@example.com"), 1001);
    EXPECT_EQ(recover("ann@example.com"), 1325);
    ASSERT_EQ(backend.call("AddOrUpdateContactEmail", R"({"EmailAddress":"ann.contact@example.com"})", player)
                  .status,
              200);
    // A refused change keeps the contact address set before it, which is where the mails checked
    // below go.
    EXPECT_EQ(backend.call("AddOrUpdateContactEmail", R"({"EmailAddress":"nope"})", player).code(), 1005);
    EXPECT_EQ(recover("ann@example.com"), 0);
    // A few an hour; then the account's owner is left in peace until the hour has passed.
    EXPECT_EQ(recover("ann@example.com"), 0);
    EXPECT_EQ(recover("ann@example.com"), 0);
    EXPECT_EQ(recover("ann@example.com"), 1202);
    EXPECT_EQ(recover("ann.contact@example.com"), 1202);
    backend.advanceSystemClock(3600);
    EXPECT_EQ(recover("ann@example.com"), 0);

    std::ifstream outbox(backend.dataDir() / "outbox.txt");
    std::stringstream mail;
    mail << outbox.rdbuf();
    EXPECT_NE(mail.str().find("To: ann.contact@example.com"), std::string::npos);
    size_t mails = 0;
    // The position is an index, so it stays valid although str() returns a new copy at each call.
    // Searching on from at + 1 keeps the loop from finding the same line again.
    for (size_t at = mail.str().find("To: "); at != std::string::npos; at = mail.str().find("To: ", at + 1)) {
        ++mails;
    }
    // Three mails before the limit and one after the hour make 4, so the refused requests wrote
    // nothing.
    EXPECT_EQ(mails, 4u);
    EXPECT_EQ(mail.str().find("secret1"), std::string::npos);
}

TEST(BackendAccounts, RecoveryMailsAreLimitedPerDestinationAndPerAskingClientToo) {
    BackendSettings settings;
    // Five mails per asking client is more than the three that one destination may get, so the
    // test can reach both limits in turn: three mails to one address, then two to another.
    settings.recoveryMailsPerSender = 5;
    TestBackend backend(settings);
    const auto recover = [&](const std::string& email) { return recoveryMail(backend, email); };
    // Four free accounts all name one victim's address as their contact; two more their own.
    const auto account = [&](const std::string& name, const std::string& contact) {
        // An ASSERT in here leaves only the lambda, not the test, and it compiles only because the
        // lambda returns void.
        const Player player = backend.loginDevice(name);
        ASSERT_EQ(backend.call("AddUsernamePassword", signUp(name + "@example.com", "secret1", name), player)
                      .status,
                  200);
        ASSERT_EQ(
            backend.call("AddOrUpdateContactEmail", R"({"EmailAddress":")" + contact + "\"}", player).status,
            200);
    };
    // The spellings differ in letter case, so the limit below holds only if the backend counts
    // them as one destination.
    for (const std::string name : {"ann", "bob", "cid", "dan"}) {
        account(name, name == "ann" ? "Victim@example.com" : "victim@EXAMPLE.com");
    }
    account("eve", "eve.contact@example.com");
    account("fay", "fay.contact@example.com");

    EXPECT_EQ(recover("ann@example.com"), 0);
    EXPECT_EQ(recover("bob@example.com"), 0);
    EXPECT_EQ(recover("cid@example.com"), 0);
    EXPECT_EQ(recover("dan@example.com"), 1202);
    // The client has asked for three mails and had them; two more, then it waits too.
    EXPECT_EQ(recover("eve@example.com"), 0);
    EXPECT_EQ(recover("eve@example.com"), 0);
    // Neither this account nor its contact has had a mail, so it is the client's count that
    // refuses: 3 + 2 = 5. The refused fourth request was not counted, or the second mail just
    // before this would have failed already.
    EXPECT_EQ(recover("fay@example.com"), 1202);
    backend.advanceSystemClock(3600);
    EXPECT_EQ(recover("fay@example.com"), 0);
    EXPECT_EQ(recover("dan@example.com"), 0);

    std::ifstream outbox(backend.dataDir() / "outbox.txt");
    std::stringstream mail;
    mail << outbox.rdbuf();
    std::string mails = mail.str();
    // Lower case lets one search text match both spellings. The parameter is an unsigned char
    // because tolower is undefined for negative values other than EOF.
    std::transform(mails.begin(), mails.end(), mails.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    size_t toVictim = 0;
    for (size_t at = mails.find("to: victim@example.com\n"); at != std::string::npos;
         at = mails.find("to: victim@example.com\n", at + 1)) {
        ++toVictim;
    }
    // Three mails before the hour had passed and the fourth account's one after it.
    EXPECT_EQ(toVictim, 4u);
}

TEST(BackendAccounts, DisplayNameGoesToTheLeaderboards) {
    TestBackend backend;
    const Player player = backend.loginDevice("a");
    EXPECT_EQ(backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":"Guest42"})", player)
                  .text("DisplayName"),
              "Guest42");
    // An empty name is refused and must not clear the stored one, which the board still shows at
    // the end.
    EXPECT_EQ(backend.call("UpdateUserTitleDisplayName", R"({"DisplayName":""})", player).code(), 1000);
    backend.call("UpdatePlayerStatistics",
                 R"({"Statistics":[{"StatisticName":"slots_daily_coins","Value":5}]})", player);
    const Reply board = backend.call(
        "GetLeaderboard",
        R"({"StatisticName":"slots_daily_coins","StartPosition":0,"MaxResultsCount":5,"ProfileConstraints":{"ShowDisplayName":true}})",
        player);
    // EXPECT_STREQ compares the characters, where EXPECT_EQ on two C strings would compare
    // pointers. Only this player has points, so he is entry 0.
    EXPECT_STREQ(board.json["Leaderboard"][0]["DisplayName"].GetString(), "Guest42");
}

} // namespace
} // namespace backend::test
