#include "hostbridge/HostAnswers.h"
#include "Classes/App/AppWiring.h"
#include "hostbridge/HostClasses.h"
#include "jvm/JvmFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <thread>

namespace {

using hostbridge::StringList;
using jvmtest::call;
using testing::UnorderedElementsAreArray;

std::string joined(const StringList& list) {
    std::string text;
    for (const auto& item : list) {
        text += (text.empty() ? "" : ",") + item;
    }
    return "[" + text + "]";
}

// Every answer that reaches the game, written out as one line, with the thread it came on. The
// answers that pay are paid as they come instead of waiting for a launch that writes them down.
class AnswerLog {
public:
    AnswerLog() {
        hostbridge::setPaidAnswerKeeper([](hostbridge::PaidAnswer answer) { hostbridge::payAnswer(answer); });
        hostbridge::editAnswerHandlers([this](hostbridge::AnswerHandlers& h) {
            h.purchaseComplete = [this](std::string id) { add("purchaseComplete " + id); };
            h.purchaseCancel = [this] { add("purchaseCancel"); };
            h.videoReward = [this](std::string amount) { add("videoReward " + amount); };
            h.activityVideoReward = [this](std::string amount) { add("activityVideoReward " + amount); };
            h.shareFbReward = [this] { add("shareFbReward"); };
            h.facebookBoolean = [this](int32_t id, bool ok) {
                add(fmt::format("facebookBoolean {} {}", id, ok));
            };
            h.facebookString = [this](int32_t id, std::string value) {
                add(fmt::format("facebookString {} {}", id, value));
            };
            h.facebookTwoStrings = [this](int32_t id, std::string first, std::string second) {
                add(fmt::format("facebookTwoStrings {} {} {}", id, first, second));
            };
            h.facebookRequestRecipients = [this](bool ok, StringList ids, int32_t id) {
                add(fmt::format("facebookRequestRecipients {} {} {}", ok, joined(ids), id));
            };
            h.facebookFriends = [this](bool ok, StringList ids, StringList names, int32_t id) {
                add(fmt::format("facebookFriends {} {} {} {}", ok, ids.size(),
                                names.empty() ? std::string() : names.back(), id));
            };
            h.facebookFriendsDetails = [this](bool ok, StringList ids, StringList names, int32_t id) {
                add(fmt::format("facebookFriendsDetails {} {} {} {}", ok, joined(ids), joined(names), id));
            };
            h.facebookRequests = [this](StringList keys, StringList users, StringList extras,
                                        StringList matches) {
                add(fmt::format("facebookRequests {} {} {} {}", joined(keys), joined(users), joined(extras),
                                joined(matches)));
            };
            h.pushToken = [this](std::string token) { add("pushToken " + token); };
        });
    }
    ~AnswerLog() {
        hostbridge::editAnswerHandlers([](hostbridge::AnswerHandlers& h) { h = {}; });
        app::keepPaidAnswers();
    }
    AnswerLog(const AnswerLog&) = delete;
    AnswerLog& operator=(const AnswerLog&) = delete;

    // Waits until count answers have come; false when they do not come in time.
    bool waitFor(size_t count) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(30), [&] { return lines.size() >= count; });
    }

    std::vector<std::string> answers() {
        std::lock_guard lock(mutex);
        return lines;
    }

    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex);
        return threadIds;
    }

private:
    void add(std::string line) {
        std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
        threadIds.push_back(std::this_thread::get_id());
        arrived.notify_all();
    }

    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> lines;
    std::vector<std::thread::id> threadIds;
};

// Every host method that answers is called once; each answer must arrive once, with its values,
// on the host's own thread (the picture is answered during its call, on the caller's thread).
TEST(HostAnswersTest, EachAnswerArrivesOnceWithItsValues) {
    using hostbridge::kActivityClass;
    using hostbridge::kAndroidManagerClass;
    using hostbridge::kFacebookManagerClass;
    const std::string coins = "com.wrenhaze.games.brassmarigol.emberhall.iap3";
    AnswerLog log;

    ASSERT_TRUE(call(kFacebookManagerClass, "GetUserProfilePictureAsync", "(IILjava/lang/String;)V",
                     {int32_t{9}, int32_t{128}, std::string("u1")}));
    ASSERT_EQ(log.answers().size(), 1u);
    EXPECT_EQ(log.threads().front(), std::this_thread::get_id());

    ASSERT_TRUE(call(kFacebookManagerClass, "Login", "(I)V", {int32_t{7}}));
    ASSERT_TRUE(call(kFacebookManagerClass, "GetCurrentUserName", "(I)V", {int32_t{8}}));
    ASSERT_TRUE(call(kFacebookManagerClass, "GetFriends", "(I)V", {int32_t{10}}));
    ASSERT_TRUE(call(kFacebookManagerClass, "GetUsersInfo", "([Ljava/lang/String;I)V",
                     {StringList{"a", "b"}, int32_t{11}}));
    ASSERT_TRUE(call(kFacebookManagerClass, "MakeFriendsRequest", "(Ljava/lang/String;Ljava/lang/String;II)V",
                     {std::string("Title"), std::string("Message"), int32_t{2}, int32_t{12}}));
    ASSERT_TRUE(call(kFacebookManagerClass, "GetRequests", "()V"));
    ASSERT_TRUE(call(kAndroidManagerClass, "buyProduct", "(Ljava/lang/String;)V", {coins}));
    ASSERT_TRUE(call(kAndroidManagerClass, "buyProduct", "(Ljava/lang/String;)V", {std::string("refused")}));
    ASSERT_TRUE(call(kActivityClass, "playRewardedVideo", "()V"));
    ASSERT_TRUE(call(hostbridge::kShareManagerClass, "shareURLFacebook",
                     "(Ljava/lang/String;Ljava/lang/String;)V",
                     {std::string("https://example.com/game"), std::string("Come and play")}));
    ASSERT_TRUE(call(kActivityClass, "requestPushToken", "()V"));

    const std::vector<std::string> expected = {
        "facebookString 9 pictures/u1_128.jpg",
        "facebookBoolean 7 true",
        "facebookTwoStrings 8 Zo\xC3\xAB \xF0\x9F\x8E\xB2 zoe@example.com",
        "facebookFriends true 40 Friend 39 10",
        "facebookFriendsDetails true [a,b] [Name a,Name b] 11",
        "facebookRequestRecipients false [] 12",
        "facebookRequests [k1,k2] [u1,u2] [] [m1,m2]",
        "purchaseComplete " + coins,
        "purchaseCancel",
        "videoReward 250",
        "activityVideoReward 250",
        "shareFbReward",
        "pushToken push-token-1",
    };
    ASSERT_TRUE(log.waitFor(expected.size())) << testing::PrintToString(log.answers());
    // Once every answering thread has ended, a second delivery of any answer would be in the log.
    ASSERT_TRUE(call(jvmtest::kAnswersClass, "joinAll", "()V"));
    EXPECT_THAT(log.answers(), UnorderedElementsAreArray(expected));
    const auto threads = log.threads();
    EXPECT_EQ(std::count(threads.begin(), threads.end(), std::this_thread::get_id()), 1);
}

} // namespace
