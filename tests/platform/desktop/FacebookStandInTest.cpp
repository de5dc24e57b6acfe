/*
 * Tests how the desktop host answers the social calls made through engine::callStatic. Some calls
 * return their value at once, such as isLoggedIn; others take a request id and are answered
 * through a handler, which the fixture notes as one line of text. A login on a closed session
 * queues a panel on host->standIn(), so its answer waits until the test completes or cancels that
 * panel. Tests that need other options install a second host over the same folder, which also
 * serves as a restart. The noted lines are compared whole and in order, and the differing ids tie
 * each line to its call.
 */
#include "tests/platform/desktop/HostFixture.h"

#include "hostbridge/HostClasses.h"
#include "platform/desktop/DemoSocialDirectory.h"

#include <gmock/gmock.h>

#include <fstream>
#include <set>

namespace desktop::test {
namespace {

using engine::HostValue;
using testing::ElementsAre;

constexpr const char* kFacebook = hostbridge::kFacebookManagerClass;

// The signature is a JNI descriptor: "(IILjava/lang/String;)V" takes two ints and a string and
// returns nothing, "()Z" returns a boolean. The args must match it in number, order and type, so
// callers build them as int32_t or std::string.
std::optional<HostValue> facebook(std::string_view method, std::string_view signature,
                                  std::vector<HostValue> args = {}) {
    return engine::callStatic(kFacebook, method, signature, args);
}

void login(int32_t id) {
    facebook("Login", "(I)V", {id});
}

bool loggedIn() {
    return engine::hostBool(facebook("isLoggedIn", "()Z"), false);
}

// The demo users, served by a local server, with some of them playing already.
class PlayingDirectory : public DemoSocialDirectory {
public:
    // With the default empty set nobody plays yet. Inside the initialiser's brackets the name
    // means the parameter, not the member it fills. The address matters to the picture test, which
    // expects it at the front of the link.
    explicit PlayingDirectory(std::set<std::string, std::less<>> playing = {})
        : DemoSocialDirectory("http://127.0.0.1:12347")
        , playing(std::move(playing)) {}
    // The transparent std::less<> lets contains() take the string_view as it is; with the default
    // comparator a std::string would have to be built first.
    bool plays(std::string_view userId) const override { return playing.contains(userId); }

private:
    std::set<std::string, std::less<>> playing;
};

class FacebookStandInTest : public HostFixture {
protected:
    // Replaces the installed host but keeps this test's folder: whatever dataDirectory the caller
    // passes is overwritten, so {} will do. The answer handlers are left alone, and lines from the
    // old and the new host gather in one list.
    void useHost(DesktopHostOptions options) {
        options.dataDirectory = folder;
        host = std::make_shared<DesktopHost>(std::move(options));
        engine::installHost(host);
    }

    // Needs a closed session, since a login on an open one queues no panel and complete() would
    // find nothing. It leaves a "bool <id> true" line that the expected answers must include.
    // complete() without an id takes the oldest request, so no other panel may be waiting. A
    // failed ASSERT leaves only this helper, not the test.
    void logInWithPanel(int32_t id) {
        login(id);
        ASSERT_TRUE(host->standIn().complete());
    }
};

TEST_F(FacebookStandInTest, ALoginShowsAPanelAndTheSessionIsOpenBeforeTheAnswer) {
    bool openAtAnswer = false;
    // Takes the place of the fixture's handler so that the session can be asked for from inside
    // the answer. It has to note the line itself, or answers() would lack it.
    hostbridge::editAnswerHandlers([&](hostbridge::AnswerHandlers& h) {
        h.facebookBoolean = [&](int32_t id, bool ok) {
            openAtAnswer = loggedIn();
            note(fmt::format("bool {} {}", id, ok));
        };
    });
    EXPECT_EQ(engine::hostString(facebook("GetAccessToken", "()Ljava/lang/String;")), "");
    login(7);
    auto pending = host->standIn().oldest();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->kind, StandInKind::SocialLogin);
    EXPECT_THAT(pending->text, testing::HasSubstr("Marigold Ashby"));
    // Queuing the panel must not open the session; that happens on complete() below.
    EXPECT_FALSE(loggedIn());

    host->standIn().complete();
    EXPECT_THAT(answers(), ElementsAre("bool 7 true"));
    EXPECT_TRUE(openAtAnswer);
    EXPECT_EQ(engine::hostString(facebook("GetUserID", "()Ljava/lang/String;")), "100001");
    EXPECT_EQ(engine::hostString(facebook("GetAccessToken", "()Ljava/lang/String;")), "standin:100001");
    EXPECT_TRUE(engine::hostBool(facebook("hasWritePermission", "()Z"), false));

    // Logged in, a login answers at once.
    login(8);
    EXPECT_FALSE(host->standIn().oldest());
    EXPECT_THAT(answers(), ElementsAre("bool 7 true", "bool 8 true"));
}

TEST_F(FacebookStandInTest, ALoginTakesTheFirstDemoUserWhoDoesNotPlayYet) {
    // With 100001 and 100002 playing already, the login passes over both and lands on 100003.
    useHost({{}, std::make_shared<PlayingDirectory>(std::set<std::string, std::less<>>{"100001", "100002"})});
    logInWithPanel(1);
    EXPECT_EQ(engine::hostString(facebook("GetUserID", "()Ljava/lang/String;")), "100003");
}

TEST_F(FacebookStandInTest, ACancelledOrScriptedLoginAnswersFalseAndStaysLoggedOut) {
    login(1);
    host->standIn().cancel();
    // Set before the call it applies to. The scripted failure takes the panel's place: login 2 is
    // answered false at once and the queue stays empty, while login 1 got its false from the
    // cancelled panel.
    host->scriptNext("Login", ScriptedAnswer::Fail);
    login(2);
    EXPECT_FALSE(host->standIn().oldest());
    EXPECT_THAT(answers(), ElementsAre("bool 1 false", "bool 2 false"));
    EXPECT_FALSE(loggedIn());
}

TEST_F(FacebookStandInTest, TheSessionSurvivesARestartUntilLogout) {
    logInWithPanel(1);
    // The new host is handed nothing but the folder, so the open session has to be read back from
    // there.
    useHost({});
    EXPECT_TRUE(loggedIn());
    facebook("Logout", "()V");
    EXPECT_FALSE(loggedIn());
    // A third host shows that Logout also ended the stored session, not just the one in the second
    // host's memory.
    useHost({});
    EXPECT_FALSE(loggedIn());
}

TEST_F(FacebookStandInTest, AStoredSessionThatIsNoPlainUserIdIsIgnored) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // new host is made.
    std::ofstream(folder / "social-session") << "../../elsewhere\n";
    useHost({});
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(engine::hostString(facebook("GetUserID", "()Ljava/lang/String;")), "");
}

TEST_F(FacebookStandInTest, NameFriendsAndDetailsComeFromTheDirectory) {
    // Named after the answer, which carries two strings; the call itself takes just the id.
    const std::string twoStrings = "(I)V";
    // Without a session these three calls are still answered under their own ids, with empty
    // strings or with false and empty lists, so no caller is left waiting.
    facebook("GetCurrentUserName", twoStrings, {int32_t{1}});
    facebook("GetFriends", "(I)V", {int32_t{2}});
    facebook("GetUsersInfo", "([Ljava/lang/String;I)V", {std::vector<std::string>{"100002"}, int32_t{3}});
    logInWithPanel(4);
    facebook("GetCurrentUserName", twoStrings, {int32_t{5}});
    // The friends are a part of the directory: 100006 is known to it, as the next call shows, but
    // is not in this list.
    facebook("GetFriends", "(I)V", {int32_t{6}});
    // The unknown id is dropped and the others keep the order they were asked in, so ids and names
    // still pair up: 100006 with Cyrus Penhallow, 100002 with Tobias Wren.
    facebook("GetUsersInfo", "([Ljava/lang/String;I)V",
             {std::vector<std::string>{"100006", "nobody", "100002"}, int32_t{7}});
    // A scripted failure gives the same empty pair, "two 8 |", as asking without a session.
    host->scriptNext("GetCurrentUserName", ScriptedAnswer::Fail);
    facebook("GetCurrentUserName", twoStrings, {int32_t{8}});
    facebook("GetRequests", "()V");
    EXPECT_THAT(
        answers(),
        ElementsAre("two 1 |", "friends false [] [] 2", "details false [] [] 3", "bool 4 true",
                    "two 5 Marigold Ashby|marigold.ashby@example.com",
                    "friends true [100002,100003,100004] [Tobias Wren,Elsie Fairbanks,Rafael Quint] 6",
                    "details true [100006,100002] [Cyrus Penhallow,Tobias Wren] 7", "two 8 |", "requests 0"));
}

TEST_F(FacebookStandInTest, PicturesComeFromTheServerOfTheDirectory) {
    const std::string signature = "(IILjava/lang/String;)V";
    // Has to run before useHost: the fixture's host was given no directory, and its answer is an
    // empty link. No login is made in this test, so pictures do not depend on a session.
    facebook("GetUserProfilePictureAsync", signature, {int32_t{1}, int32_t{64}, std::string("100002")});
    useHost({std::filesystem::path(), std::make_shared<PlayingDirectory>()});
    // The second int is the size and ends up in the link as "?size=128". The unknown user of the
    // next call gets an empty link under its own id.
    facebook("GetUserProfilePictureAsync", signature, {int32_t{2}, int32_t{128}, std::string("100002")});
    facebook("GetUserProfilePictureAsync", signature, {int32_t{3}, int32_t{64}, std::string("nobody")});
    EXPECT_THAT(answers(),
                ElementsAre("string 1 ", "string 2 http://127.0.0.1:12347/social/picture/100002?size=128",
                            "string 3 "));
}

TEST_F(FacebookStandInTest, AnInvitationOffersTheFriendsWhoDoNotPlayYet) {
    const std::string signature = "(Ljava/lang/String;Ljava/lang/String;II)V";
    const std::vector<HostValue> args{std::string("Join me"), std::string("Play"), int32_t{2}};
    auto invite = [&](int32_t id) {
        auto withId = args;
        withId.emplace_back(id);
        facebook("MakeFriendsRequest", signature, withId);
    };
    // 100005 plays and 100002 is passed as the third option; neither is among the recipients,
    // which are 100001 and 100003.
    useHost({{}, std::make_shared<PlayingDirectory>(std::set<std::string, std::less<>>{"100005"}), "100002"});
    // Logged out, an invitation is answered false with no recipients, and no panel appears.
    invite(1);
    EXPECT_FALSE(host->standIn().oldest());
    logInWithPanel(2);
    invite(3);
    auto pending = host->standIn().oldest();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->kind, StandInKind::Invitation);
    host->standIn().complete();
    invite(4);
    host->standIn().cancel();
    EXPECT_THAT(answers(), ElementsAre("recipients false [] 1", "bool 2 true",
                                       "recipients true [100001,100003] 3", "recipients false [] 4"));
}

TEST(SocialTokenTest, OnlyTokensOfTheStandInsFormGiveAUser) {
    EXPECT_EQ(socialUserOfToken(socialTokenFor("100001")), std::optional<std::string>("100001"));
    // Each token misses the form in its own way: empty, prefix without an id, id without the
    // prefix, prefix in the wrong case, and ids holding path characters or a space.
    for (const char* token : {"", "standin:", "100001", "Standin:100001", "standin:../x", "standin:a b"}) {
        EXPECT_FALSE(socialUserOfToken(token)) << token;
    }
}

} // namespace
} // namespace desktop::test
