// Logins, links, sign-up and the server clock.

#include "tests/Classes/Backend/PlayfabTestSupport.h"

#include "hostbridge/Platform.h"

namespace playfabtest {
namespace {

// The starting money is moved, not copied: the profile gains 20000 coins and 10 gems while the
// server's balances drop to 0. Were they left there, the next login could credit them again.
TEST_F(PlayfabTest, ANewAccountOnAFreshDeviceGetsTheServersMoneyOnceTheServerLetsGo) {
    RecordingListener listener;
    ASSERT_TRUE(loginWithDevice());
    settle();
    EXPECT_EQ(profile().getCoins(), 20000u);
    EXPECT_EQ(profile().getGems(), 10u);
    EXPECT_TRUE(playfab().isLoggedIn());
    EXPECT_EQ(listener.successes, std::vector<bool>{false});

    const backend::test::Reply account = serverAccount("device-one");
    EXPECT_EQ(profile().getPlayfabID(), account.text("PlayFabId"));
    const auto& payload = account.json["InfoResultPayload"];
    EXPECT_EQ(payload["UserVirtualCurrency"]["VC"].GetInt(), 0);
    EXPECT_EQ(payload["UserVirtualCurrency"]["GM"].GetInt(), 0);
    // The login's own save went up at once, as the account's first copy.
    EXPECT_EQ(payload["UserDataVersion"].GetUint(), 1u);
    EXPECT_EQ(profile().getDataVersion(), 1u);
    // rfind with position 0 can match only at the start, so 0 means that the name begins with
    // "Guest".
    EXPECT_EQ(profile().getUserName().rfind("Guest", 0), 0u);

    // The game clock now reads the server's.
    EXPECT_EQ(Platform::unixTime(), static_cast<int32_t>(backend::test::TestBackend::startTime));
    EXPECT_EQ(ready, 1);

    // A later login moves nothing more.
    ASSERT_TRUE(loginWithDevice());
    settle();
    // A second credit would show as 40000 here.
    EXPECT_EQ(profile().getCoins(), 20000u);
}

TEST_F(PlayfabTest, ANewAccountOnADeviceThatHasPlayedKeepsTheLocalProgress) {
    // Experience above zero, set before the login, is what makes this a device that has played.
    // The new account then takes over the 777 coins instead of replacing them.
    profile().setExperience(125);
    profile().setCoins(777);
    ASSERT_TRUE(loginWithDevice());
    settle();
    EXPECT_EQ(profile().getCoins(), 777u);
    EXPECT_EQ(profile().getExperience(), 125u);
    EXPECT_FALSE(profile().getPlayfabID().empty());
    // The starting money waits on the server for the next login.
    EXPECT_EQ(serverAccount("device-one").json["InfoResultPayload"]["UserVirtualCurrency"]["VC"].GetInt(),
              20000);
}

TEST_F(PlayfabTest, AnEmptyDeviceIdIsAFailedLogin) {
    RecordingListener listener;
    host->deviceId.clear();
    playfab().LoginWithDeviceID();
    // The failure arrives through the main thread's queue, not from within the login call, so a
    // caller is never called back before its own call has returned. awaitLoginOutcome() relies on
    // this too, as it counts events from the moment it is entered.
    EXPECT_TRUE(listener.failures.empty()) << "failed inside the call";
    ASSERT_TRUE(awaitLoginOutcome());
    EXPECT_EQ(loginErrors, 1);
    EXPECT_EQ(listener.failures, std::vector<unsigned int>{PlayfabHelper::MissingCredentials});
    // A failed login must leave sync on again, or the profile would stop being saved to the cloud.
    EXPECT_TRUE(playfab().isSyncEnabled());

    playfab().LoginWithFacebook("");
    ASSERT_TRUE(awaitLoginOutcome());
    EXPECT_EQ(loginErrors, 2);
}

// A balance that went below zero in 32 bits shows up just under 4,294,967,296. So 4,294,967,290 is
// -6 and is repaired to 6, and gems of 4,294,967,295 are -1 and become 1. Exactly 4,294,967,296
// becomes 0, as does a value past the signed 64-bit range. Balances such as 4,000,000,000 or
// 5,000,000,000 are real and stay.
TEST_F(PlayfabTest, WrappedBalancesAreRepairedAtLoginAndLargeOnesKept) {
    ASSERT_TRUE(loginWithDevice());
    settle();
    struct Case {
        uint64_t coins;
        uint32_t gems;
        uint64_t wantCoins;
        uint32_t wantGems;
    };
    const Case cases[] = {
        {4'294'967'290ull, 4'294'967'295u, 6, 1},
        {4'000'000'000ull, 4'000'000'000u, 4'000'000'000ull, 4'000'000'000u},
        {4'294'967'296ull, 5, 0, 5},
        {5'000'000'000ull, 5, 5'000'000'000ull, 5},
        {(1ull << 63) - 1, 5, (1ull << 63) - 1, 5},
        {(1ull << 63) + 5, 5, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        profile().setCoins(c.coins);
        profile().setGems(c.gems);
        // No settle() is needed: the repair is already done when the login raises its event.
        ASSERT_TRUE(loginWithDevice());
        EXPECT_EQ(profile().getCoins(), c.wantCoins);
        EXPECT_EQ(profile().getGems(), c.wantGems);
    }
}

// All four callbacks append to the same vector, so each wait is for the next size and the index
// tells which request answered.
TEST_F(PlayfabTest, SignUpKeepsTheNameOnlyWhenTheBackendTakesIt) {
    ASSERT_TRUE(loginWithDevice());
    settle();
    const std::string guest = profile().getUserName();
    std::vector<int> codes;
    const auto record = [&](int code) { codes.push_back(code); };
    playfab().RegisterUserPassword("kay@example.com", "12345", "kay", record);
    ASSERT_TRUE(queue.pumpUntil([&] { return codes.size() == 1; }));
    EXPECT_EQ(codes[0], 1008);
    // The refused sign-up must leave no trace: the guest name stays and no address is stored.
    EXPECT_EQ(profile().getUserName(), guest);
    EXPECT_TRUE(profile().getEmail().empty());

    playfab().RegisterUserPassword("kay@example.com", "secret1", "kay", record);
    ASSERT_TRUE(queue.pumpUntil([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes[1], 0);
    EXPECT_EQ(profile().getUserName(), "kay");
    EXPECT_EQ(profile().getEmail(), "kay@example.com");

    // The recovery mail finds the contact address that the sign-up stored.
    playfab().SendRecoveryEmail("kay@example.com", record);
    playfab().SendRecoveryEmail("nobody@example.com", record);
    // Both recovery requests are under way at once. The checks below read their codes by position,
    // so they count on the answers coming in the order of sending.
    ASSERT_TRUE(queue.pumpUntil([&] { return codes.size() == 4; }));
    EXPECT_EQ(codes[2], 0);
    EXPECT_EQ(codes[3], 1001);

    RecordingListener listener;
    playfab().LoginWithEmail("kay@example.com", "wrong-one");
    // A failed login also ends this wait, so the listener has to be asked what happened.
    ASSERT_TRUE(awaitLoginOutcome());
    EXPECT_EQ(listener.failures, std::vector<unsigned int>{1142});
}

// The backend carries out the first sign-up, but its answer is dropped, so the wrapper has to find
// out that the account was made. The player must hear one success, not an error about a name
// already taken.
TEST_F(PlayfabTest, ASignUpWhoseAnswerIsLostIsMadeOnceAndKept) {
    // Comes before the login because it configures the wrapper anew.
    loseAnswers("AddUsernamePassword", 1);
    ASSERT_TRUE(loginWithDevice());
    settle();
    std::vector<int> codes;
    playfab().RegisterUserPassword("kay@example.com", "secret1", "kay",
                                   [&](int code) { codes.push_back(code); });
    ASSERT_TRUE(queue.pumpUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(profile().getEmail(), "kay@example.com");
    // Logs in at the backend itself to show that the password was stored, and on the account this
    // profile belongs to.
    const backend::test::Reply login = backend.call(
        "LoginWithEmailAddress", R"({"Email":"kay@example.com","Password":"secret1","TitleId":")" +
                                     std::string(cloud::titleId) + R"("})");
    EXPECT_EQ(login.text("PlayFabId"), profile().getPlayfabID());
}

// A move of money belongs to the account it was started for. Ann's is taken from the server but
// unconfirmed when Bea signs in on the same phone, and it must wait for Ann instead of landing in
// whichever profile is current.
TEST_F(PlayfabTest, AMoveLeftUnansweredWhenThePlayerSignsInElsewhereIsCreditedToItsOwnAccount) {
    // Bea's account, from another phone.
    const backend::test::Player bea = backend.loginDevice("device-bea");
    ASSERT_EQ(backend
                  .call("AddUsernamePassword",
                        R"({"Email":"bea@example.com","Password":"secret2","Username":"bea"})", bea)
                  .status,
              200);
    // Her own starting money went to that phone.
    for (const char* move :
         {R"({"VirtualCurrency":"VC","Amount":20000})", R"({"VirtualCurrency":"GM","Amount":10})"}) {
        ASSERT_EQ(backend.call("SubtractUserVirtualCurrency", move, bea).status, 200);
    }
    // Here the server lets go of Ann's starting money, and no answer of that comes back.
    auto losing = std::make_shared<std::atomic<bool>>(true);
    PlayfabHelper::Settings settings;
    settings.exchange = [this, losing](const std::string& name, const std::string& body,
                                       const std::string& ticket, const std::string& key) {
        // The request is really sent before its answer is thrown away, so the server's balance
        // does change.
        const backend::test::Reply reply = backend::test::post(backend.address(), backend.server().port(),
                                                               "/backend/" + name, body, ticket, key);
        if (name == "SubtractUserVirtualCurrency" && *losing) {
            return cloud::HttpAnswer{cloud::NoConnection, 0, {}};
        }
        return cloud::HttpAnswer{0, reply.status, reply.body};
    };
    playfab().configure(settings, queue.poster());
    ASSERT_TRUE(loginWithDevice());
    settle();
    const std::string ann = profile().getPlayfabID();
    // Without an answer nothing is credited yet: the coins have left the server but are not in the
    // profile.
    EXPECT_EQ(profile().getCoins(), 0u);
    bool registered = false;
    // Ann needs an email login, or she could not return to this account once Bea has signed in.
    playfab().RegisterUserPassword("ann@example.com", "secret1", "ann",
                                   [&](int code) { registered = code == 0; });
    ASSERT_TRUE(queue.pumpUntil([&] { return registered; }));

    // Bea signs in on this phone while the move is still unanswered, and the answers flow again.
    playfab().LoginWithEmail("bea@example.com", "secret2");
    ASSERT_TRUE(awaitLoginOutcome());
    settle();
    ASSERT_EQ(profile().getPlayfabID(), bea.id);
    *losing = false;
    // The answers get through from here on, and the clock moves far enough for a waiting retry to
    // be sent while Bea is signed in.
    host->now += 31;
    playfab().update();
    settle();
    EXPECT_EQ(profile().getCoins(), 0u) << "Ann's money went into Bea's profile";

    // Ann comes back: her move is answered, once, into her own profile.
    playfab().LoginWithEmail("ann@example.com", "secret1");
    ASSERT_TRUE(awaitLoginOutcome());
    settle();
    ASSERT_EQ(profile().getPlayfabID(), ann);
    // 20000 shows that the move was credited once: a lost one would leave 0 and a repeated one
    // 40000. The server's 0 below shows that the coins are in one place only.
    EXPECT_EQ(profile().getCoins(), 20000u);
    const backend::test::Reply server = backend.call(
        "LoginWithEmailAddress", R"({"Email":"ann@example.com","Password":"secret1","TitleId":")" +
                                     std::string(cloud::titleId) + R"("})");
    EXPECT_EQ(server.json["InfoResultPayload"]["UserVirtualCurrency"]["VC"].GetInt(), 0);
}

TEST_F(PlayfabTest, AnotherDeviceSigningInByEmailAdoptsTheCopyAndTakesTheDevice) {
    ASSERT_TRUE(loginWithDevice());
    settle();
    const std::string account = profile().getPlayfabID();
    profile().setCoins(12345);
    profile().setExperience(500);
    profile().addCollectionItem("tournaments", "slots_daily_coins", "7");
    bool registered = false;
    playfab().RegisterUserPassword("ann@example.com", "secret1", "ann",
                                   [&](int code) { registered = code == 0; });
    ASSERT_TRUE(queue.pumpUntil([&] { return registered; }));
    // The sign-up's save waits for the upload interval.
    host->now += 3;
    playfab().update();
    // The upload has to be finished before the device changes, since newDevice() discards the
    // local profile and the copy on the server is all that is left.
    settle();

    // A second phone, whose own guest account is about to be left behind.
    newDevice("device-two");
    ASSERT_TRUE(loginWithDevice());
    settle();
    // Makes sure that the second phone really began on another account, or the adoption below
    // would prove nothing.
    ASSERT_NE(profile().getPlayfabID(), account);
    playfab().LoginWithEmail("ann@example.com", "secret1");
    ASSERT_TRUE(awaitLoginOutcome());
    settle();
    // newDevice() leaves the counters alone, so this is the sum of three logins: the first
    // phone's, the second phone's guest and the one by email.
    EXPECT_EQ(ready, 3);
    EXPECT_EQ(profile().getPlayfabID(), account);
    EXPECT_EQ(profile().getCoins(), 12345u);
    EXPECT_EQ(profile().getExperience(), 500u);
    EXPECT_EQ(profile().getCollectionItem("tournaments", "slots_daily_coins"), "7");
    EXPECT_GE(remoteUpdates, 1);
    // The adopted copy's version came along, and the save after the login went up as the next one.
    const backend::test::Reply server = serverAccount("device-two");
    // This asks by device id and gets Ann's account, so device-two no longer leads to the guest it
    // started with.
    EXPECT_EQ(server.text("PlayFabId"), account);
    EXPECT_EQ(profile().getDataVersion(), server.json["InfoResultPayload"]["UserDataVersion"].GetUint());
}

TEST_F(PlayfabTest, ASocialLinkClaimedByAnotherAccountMovesThereInstead) {
    // Ada's account exists on another phone.
    const backend::test::Player ada = backend.loginSocial("10000000001");
    ASSERT_TRUE(loginWithDevice());
    settle();
    const std::string token = backend.socialToken("10000000001");
    int calls = 0;
    playfab().LinkWithFacebook(token, [&](int) { ++calls; });
    // The link turns into a login to Ada's account, which is why a login event is awaited here and
    // not the continuation.
    ASSERT_TRUE(awaitLoginOutcome());
    settle();
    // The continuation belongs to a link that never happened, so it stays silent; the switch is
    // told by the ready event alone.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(profile().getPlayfabID(), ada.id);

    // A user nobody holds links, and the continuation hears of it.
    newDevice("device-three");
    ASSERT_TRUE(loginWithDevice());
    std::vector<int> codes;
    playfab().LinkWithFacebook(backend.socialToken("10000000002"), [&](int code) { codes.push_back(code); });
    // Sent before the first link is answered. The account then already has a social user, and the
    // second link is refused with 1011.
    playfab().LinkWithFacebook(backend.socialToken("10000000003"), [&](int code) { codes.push_back(code); });
    ASSERT_TRUE(queue.pumpUntil([&] { return codes.size() == 2; }));
    EXPECT_EQ(codes, (std::vector<int>{0, 1011}));
}

} // namespace
} // namespace playfabtest
