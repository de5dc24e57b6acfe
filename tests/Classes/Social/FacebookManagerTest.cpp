/*
 * Drives FacebookManager from both ends: tests call its requests, then play the host's part by
 * handing answers to the hostbridge functions. Request and answer are joined only by a number,
 * counted from 0 in each test, so the ids passed to the bridge depend on the order of the requests
 * before them. The social() object records the calls that reach the host and can make a method
 * missing, the user logged in or the network offline. Picture tests also look at the folder on
 * disk and at the download queue.
 */
#include "tests/Classes/Social/SocialTestSupport.h"

#include "Classes/Social/FacebookManager.h"
#include "hostbridge/HostAnswers.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/Storage.h"

#include <gmock/gmock.h>

#include <filesystem>

using socialtest::SocialTest;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FacebookManagerTest : public SocialTest {
protected:
    // The manager is a single shared instance, so every call in a test works on the same counter,
    // friends list and requests.
    FacebookManager& facebook() { return *FacebookManager::getInstance(); }
};

// Login takes id 0 and the picture request id 1, shown in brackets in the recorded calls. The
// answers come back in reverse, so a manager that simply served the oldest request would hand them
// to the wrong continuation.
TEST_F(FacebookManagerTest, AnswersReachTheirOwnContinuationOnceInAnyOrder) {
    std::vector<std::string> heard;
    facebook().Login([&](bool ok) { heard.push_back(ok ? "login ok" : "login refused"); });
    facebook().GetProfilePictureURL("7", 64, [&](const std::string& address) { heard.push_back(address); });
    EXPECT_THAT(social().calls, ElementsAre("Login(0)", "GetUserProfilePictureAsync(1)"));

    hostbridge::onFacebookString(1, "http://pictures/7");
    hostbridge::onFacebookBoolean(0, false);
    // Repeated and never-issued ids run nothing.
    hostbridge::onFacebookString(1, "again");
    hostbridge::onFacebookBoolean(0, true);
    hostbridge::onFacebookBoolean(99, true);
    // Still two entries after five answers: a continuation is dropped once it has run, so a second
    // answer for its id finds nothing.
    EXPECT_THAT(heard, ElementsAre("http://pictures/7", "login refused"));
}

TEST_F(FacebookManagerTest, AMissingMethodKeepsTheIdAndTheNextRequestReplacesTheContinuation) {
    // The host lacks the method, so no call is recorded and the counter doesn't move, though the
    // continuation is already stored under id 0. The next Login uses id 0 again and overwrites it,
    // which is why first is never run.
    social().missing.insert("Login");
    int32_t first = 0;
    int32_t second = 0;
    facebook().Login([&](bool) { ++first; });
    EXPECT_THAT(social().calls, IsEmpty());
    social().missing.clear();
    facebook().Login([&](bool) { ++second; });
    EXPECT_THAT(social().calls, ElementsAre("Login(0)"));
    hostbridge::onFacebookBoolean(0, true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Two requests were made, but only the one that reached the host used up an id.
    EXPECT_EQ(FacebookManager::callbackCounter, 1u);
}

TEST_F(FacebookManagerTest, LogoutAnswersAtOnceAndWriteRequestNever) {
    std::vector<bool> heard;
    facebook().Logout([&](bool ok) { heard.push_back(ok); });
    social().missing.insert("Logout");
    facebook().Logout([&](bool ok) { heard.push_back(ok); });
    facebook().RequestWritePermission([&](bool ok) { heard.push_back(ok); });
    // Three requests, two answers: Logout calls back before it returns, with true if the host has
    // the method and false if not, while the write request leaves its continuation unrun.
    EXPECT_THAT(heard, ElementsAre(true, false));
}

struct ChainResult {
    int32_t runs = 0;
    // Starts as true so that a false passed by the manager can be told from a callback that never
    // ran; runs shows that it ran exactly once.
    bool ok = true;
    std::vector<std::string> texts;
};

TEST_F(FacebookManagerTest, LoginChainEndsAtARefusedLoginWithoutAskingTheName) {
    ChainResult result;
    facebook().LoginAndGetNameEmailAndPictureURL([&](bool ok, const std::string& id, const std::string& name,
                                                     const std::string& email, const std::string& picture) {
        ++result.runs;
        result.ok = ok;
        result.texts = {id, name, email, picture};
    });
    // Refusing id 0 ends the chain there: the continuation runs with false and four empty texts,
    // and no request for the name goes out.
    hostbridge::onFacebookBoolean(0, false);
    EXPECT_EQ(result.runs, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.texts, ElementsAre("", "", "", ""));
    EXPECT_EQ(callsOf("GetCurrentUserName"), 0u);
}

TEST_F(FacebookManagerTest, LoginChainOkDependsOnTheNameOnly) {
    // Being logged in skips the Login request, so the name and e-mail request gets id 0 and the
    // picture request id 1.
    social().loggedIn = true;
    ChainResult result;
    facebook().LoginAndGetNameEmailAndPictureURL([&](bool ok, const std::string& id, const std::string& name,
                                                     const std::string& email, const std::string& picture) {
        ++result.runs;
        result.ok = ok;
        result.texts = {id, name, email, picture};
    });
    EXPECT_EQ(callsOf("Login"), 0u);
    // An empty name alone turns the result to false. The chain still goes on to the picture, and
    // the e-mail and address are passed along with the failure.
    hostbridge::onFacebookTwoStrings(0, "", "a@b.c");
    hostbridge::onFacebookString(1, "http://pictures/42");
    EXPECT_EQ(result.runs, 1);
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.texts, ElementsAre("42", "", "a@b.c", "http://pictures/42"));
}

TEST_F(FacebookManagerTest, ArrayAnswersConvertAndAFailedFriendsAnswerStillStoresTheList) {
    bool ok = true;
    facebook().GetFriends(FacebookManager::BooleanCallback([&](bool answer) { ok = answer; }));
    // The three requests in this test take the ids 0, 1 and 2 in turn, and each answer must carry
    // the matching one.
    hostbridge::onFacebookFriends(false, {"1", "2"}, {"Ann", "Bo"}, 0);
    EXPECT_FALSE(ok);
    EXPECT_THAT(facebook().getFriendsIDs(), ElementsAre("1", "2"));

    std::vector<FacebookManager::FriendDetails> details;
    facebook().GetUsersInfo(
        {"1", "2", "3"},
        [&](bool, const std::vector<FacebookManager::FriendDetails>& list) { details = list; });
    // Arrays of unequal length are read only as far as the shorter goes.
    hostbridge::onFacebookFriendsDetails(true, {"1", "2", "3"}, {"Ann", "Bo"}, 1);
    ASSERT_EQ(details.size(), 2u);
    EXPECT_EQ(details[1].userId, "2");
    EXPECT_EQ(details[1].name, "Bo");

    // Filled beforehand, so that an empty list in the answer is seen to replace it.
    std::vector<std::string> recipients{"x"};
    facebook().InviteFriends("t", "m", [&](bool, const std::vector<std::string>& ids) { recipients = ids; });
    hostbridge::onFacebookRequestRecipients(true, {}, 2);
    EXPECT_THAT(recipients, IsEmpty());
}

TEST_F(FacebookManagerTest, DeletingARequestRemovesOnlyTheFirstWithItsMatchKey) {
    facebook().onGotRequests({{"k1", "", "", "m"}, {"k2", "", "", "m"}, {"k3", "", "", "n"}});
    // No entry matches, so the list keeps its three. The request still goes to the host, which is
    // why the count of DeleteRequest calls below is 2.
    facebook().DeleteRequest({"k9", "", "", "absent"});
    EXPECT_EQ(facebook().getGameRequests().size(), 3u);
    // k1 and k2 share the last field "m". Only the first match goes, so k2 must survive and move
    // to the front.
    facebook().DeleteRequest({"k1", "", "", "m"});
    ASSERT_EQ(facebook().getGameRequests().size(), 2u);
    EXPECT_EQ(facebook().getGameRequests()[0].requestKey, "k2");
    social().missing.insert("AcceptRequest");
    facebook().AcceptRequest({"k2", "", "", "m"}, "", "", "");
    // Accepting removes the entry only if the host could be called; with the method missing the
    // list stays at two.
    EXPECT_EQ(facebook().getGameRequests().size(), 2u);
    EXPECT_EQ(callsOf("DeleteRequest"), 2u);
    // The host's list replaces the stored one instead of being added to it, so an empty answer
    // clears it.
    hostbridge::onFacebookRequests({}, {}, {}, {});
    EXPECT_THAT(facebook().getGameRequests(), IsEmpty());
}

TEST_F(FacebookManagerTest, APictureIsAskedForOncePerRunAndUnsafeIdsNever) {
    // The id becomes a file name, as in 9.jpg, so an empty id or one with a slash or a space is
    // turned down with an empty path, before any call to the host.
    for (const char* id : {"", "../profile", "a b", "x/y"}) {
        EXPECT_EQ(facebook().GetUserProfilePicture(id, true), "") << id;
    }
    EXPECT_EQ(callsOf("GetUserProfilePictureAsync"), 0u);

    facebook().GetUserProfilePicture("7", true);
    facebook().GetUserProfilePicture("7", true);
    EXPECT_EQ(callsOf("GetUserProfilePictureAsync"), 1u);
    // An empty address: no download, and the user is not asked for again in this run.
    hostbridge::onFacebookString(0, "");
    facebook().GetUserProfilePicture("7", true);
    EXPECT_EQ(callsOf("GetUserProfilePictureAsync"), 1u);
    // Nothing is queued for download, since there is no address to load from.
    EXPECT_EQ(engine::HttpClient::shared().pendingCount(), 0u);
}

TEST_F(FacebookManagerTest, AnAddressThatArrivesOfflineIsAskedForAgain) {
    social().online = false;
    facebook().GetUserProfilePicture("8", true);
    hostbridge::onFacebookString(0, "http://pictures/8");
    // With no network the download can't start, so the user is taken off the list of requested
    // pictures. Otherwise the once-per-run rule would block the second request below.
    EXPECT_FALSE(facebook().picturesRequested().contains("8"));
    facebook().GetUserProfilePicture("8", true);
    EXPECT_EQ(callsOf("GetUserProfilePictureAsync"), 2u);
}

TEST_F(FacebookManagerTest, ADownloadedPictureIsStoredAndAnnouncedAndAFailedOneIsNot) {
    std::vector<std::string> announced;
    engine::EventCenter::shared().addListener(
        FacebookManager::PictureEvent,
        [&](const engine::CustomEvent& event) { announced.push_back(*event.get<std::string>()); });
    engine::HttpResponse missing;
    // The tag carries the user id through the download; it gives both the file name and the text
    // of the event.
    missing.tag = "9";
    missing.status = 404;
    facebook().onFinishedDownloadPicture(missing);
    EXPECT_FALSE(std::filesystem::exists(folder + "9.jpg"));

    engine::HttpResponse found;
    found.tag = "9";
    found.status = 200;
    found.body = {1, 2, 3};
    facebook().onFinishedDownloadPicture(found);
    // Holds a single entry after both responses, so the 404 wasn't announced.
    EXPECT_THAT(announced, ElementsAre("9"));
    // Once the file exists its path is returned directly, without asking the host.
    EXPECT_EQ(facebook().GetUserProfilePicture("9", true), folder + "9.jpg");
    EXPECT_EQ(std::filesystem::file_size(folder + "9.jpg"), 3u);
    EXPECT_EQ(callsOf("GetUserProfilePictureAsync"), 0u);
}

} // namespace
