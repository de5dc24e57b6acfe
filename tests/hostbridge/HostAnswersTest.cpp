/*
 * Checks how answers that enter through the hostbridge entry points reach the handlers installed
 * with editAnswerHandlers. The fixture turns what each handler receives into one line of text in a
 * shared list, and most tests compare that list with the calls they made. Tests about timing
 * install a poster, which is handed the work as a function, and then run that work themselves.
 * Handlers, poster and log sink are set through free functions and outlive a test object, so the
 * fixture clears all three after each test.
 */
#include "hostbridge/HostAnswers.h"

#include "platform/engine/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hostbridge::AnswerHandlers;
using hostbridge::StringList;
using testing::ElementsAre;

class HostAnswersTest : public testing::Test {
protected:
    // The handlers capture this fixture, and the posters and the sink capture locals of a test
    // body. Left installed, they would let an answer in the next test call into objects that are
    // gone.
    void TearDown() override {
        hostbridge::editAnswerHandlers([](AnswerHandlers& h) { h = {}; });
        hostbridge::setAnswerPoster({});
        engine::setLogSink({});
    }

    // Installs a handler for every answer that writes what it received.
    void recordAll() {
        // The edit receives the live set of handlers and assigns its members one by one. Each
        // handler writes a different first word, so an answer that lands in the wrong handler
        // shows up in the list.
        hostbridge::editAnswerHandlers([this](AnswerHandlers& h) {
            h.purchaseComplete = [this](std::string id) { seen.push_back("complete " + id); };
            h.purchaseCancel = [this] { seen.push_back("cancel"); };
            h.videoReward = [this](std::string amount) { seen.push_back("video " + amount); };
            h.activityVideoReward = [this](std::string amount) {
                seen.push_back("activity video " + amount);
            };
            h.shareFbReward = [this] { seen.push_back("share"); };
            h.facebookBoolean = [this](int32_t id, bool ok) {
                seen.push_back(fmt::format("bool {} {}", id, ok));
            };
            h.facebookString = [this](int32_t id, std::string s) {
                seen.push_back(fmt::format("string {} {}", id, s));
            };
            h.facebookTwoStrings = [this](int32_t id, std::string a, std::string b) {
                seen.push_back(fmt::format("two {} {} {}", id, a, b));
            };
            // Lists are joined with a bare comma and a bool prints as true or false: (true, {"1",
            // "2"}, 6) becomes "recipients true 1,2 6". The request id comes last here and in the
            // two friends handlers, but first in the other facebook handlers that take one.
            h.facebookRequestRecipients = [this](bool ok, StringList ids, int32_t id) {
                seen.push_back(fmt::format("recipients {} {} {}", ok, fmt::join(ids, ","), id));
            };
            h.facebookFriends = [this](bool ok, StringList ids, StringList names, int32_t id) {
                seen.push_back(
                    fmt::format("friends {} {} {} {}", ok, fmt::join(ids, ","), fmt::join(names, ","), id));
            };
            h.facebookFriendsDetails = [this](bool ok, StringList ids, StringList names, int32_t id) {
                seen.push_back(
                    fmt::format("details {} {} {} {}", ok, fmt::join(ids, ","), fmt::join(names, ","), id));
            };
            h.facebookRequests = [this](StringList keys, StringList users, StringList extras,
                                        StringList matches) {
                seen.push_back(fmt::format("requests {} {} {} {}", fmt::join(keys, ","),
                                           fmt::join(users, ","), fmt::join(extras, ","),
                                           fmt::join(matches, ",")));
            };
            h.pushToken = [this](std::string token) { seen.push_back("token " + token); };
        });
    }

    // Lines stand in the order in which the handlers ran, which need not be the order of the entry
    // point calls once a poster is installed.
    std::vector<std::string> seen;
};

// No poster is installed, so each answer must have run by the time its entry point returns; the
// list is compared without any waiting.
TEST_F(HostAnswersTest, EveryEntryPointReachesItsHandlerWithItsArguments) {
    recordAll();
    hostbridge::onPurchaseComplete("com.example.iap1");
    hostbridge::onPurchaseCancel();
    hostbridge::onVideoReward("250");
    hostbridge::onActivityVideoReward("7");
    hostbridge::onShareFbReward();
    hostbridge::onFacebookBoolean(3, true);
    hostbridge::onFacebookString(4, "http://pic");
    hostbridge::onFacebookTwoStrings(5, "Ada", "ada@example.com");
    hostbridge::onFacebookRequestRecipients(true, {"1", "2"}, 6);
    hostbridge::onFacebookFriends(false, {"1"}, {"Ada"}, 7);
    hostbridge::onFacebookFriendsDetails(true, {"1", "2"}, {"Ada", "Bo"}, 8);
    // Four lists of the same type follow each other, so each gets its own letter: two of them
    // swapped on the way would change "k u e m".
    hostbridge::onFacebookRequests({"k"}, {"u"}, {"e"}, {"m"});
    hostbridge::onPushToken("tok");
    EXPECT_THAT(seen, ElementsAre("complete com.example.iap1", "cancel", "video 250", "activity video 7",
                                  "share", "bool 3 true", "string 4 http://pic", "two 5 Ada ada@example.com",
                                  "recipients true 1,2 6", "friends false 1 Ada 7",
                                  "details true 1,2 Ada,Bo 8", "requests k u e m", "token tok"));
}

// No handler is installed here, as recordAll is not called. The arguments can hold names and mail
// addresses of people, so the log line may name the entry point but must not repeat what it was
// given.
TEST_F(HostAnswersTest, AnAnswerWithoutHandlerIsLoggedWithoutItsArgumentsAndDropped) {
    std::vector<std::string> lines;
    engine::setLogSink(
        [&](engine::LogLevel, std::string_view, std::string_view text) { lines.emplace_back(text); });
    hostbridge::onFacebookTwoStrings(1, "Ada Secretname", "ada@example.com");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("onFacebookTwoStrings"));
    EXPECT_THAT(lines[0], testing::Not(testing::HasSubstr("Secretname")));
}

// The poster only stores the work, so nothing may reach a handler before the loop below runs the
// queue.
TEST_F(HostAnswersTest, ThePosterDecidesWhenAnswersRunAndKeepsTheirOrder) {
    std::vector<std::function<void()>> mainThreadQueue;
    hostbridge::setAnswerPoster(
        [&](std::function<void()> work) { mainThreadQueue.push_back(std::move(work)); });
    recordAll();
    hostbridge::onPurchaseComplete("a");
    hostbridge::onPurchaseCancel();
    hostbridge::onPurchaseComplete("b");
    // Three answers have come in by now, and all of them are still waiting in the queue.
    EXPECT_TRUE(seen.empty());
    for (auto& work : mainThreadQueue) {
        work();
    }
    EXPECT_THAT(seen, ElementsAre("complete a", "cancel", "complete b"));
}

// The answer is posted while no handler exists, and the handler is installed before the work runs.
// A lookup made at posting time would have found nothing and dropped the answer.
TEST_F(HostAnswersTest, TheHandlerInstalledWhenTheAnswerRunsIsTheOneUsed) {
    std::function<void()> queued;
    hostbridge::setAnswerPoster([&](std::function<void()> work) { queued = std::move(work); });
    hostbridge::onShareFbReward();
    recordAll();
    queued();
    EXPECT_THAT(seen, ElementsAre("share"));
}

// The handler replaces the very slot it was called from. This needs editAnswerHandlers to be
// callable from inside a handler without a deadlock, and the running function to stay alive after
// its slot has been overwritten.
TEST_F(HostAnswersTest, AHandlerMayReplaceHandlersWhileItRuns) {
    hostbridge::editAnswerHandlers([this](AnswerHandlers& h) {
        h.facebookBoolean = [this](int32_t id, bool) {
            seen.push_back(fmt::format("first {}", id));
            hostbridge::editAnswerHandlers([this](AnswerHandlers& again) {
                again.facebookBoolean = [this](int32_t next, bool) {
                    seen.push_back(fmt::format("second {}", next));
                };
            });
        };
    });
    // The first answer runs the old handler, which installs the new one on its way, so the second
    // answer already finds the replacement.
    hostbridge::onFacebookBoolean(1, true);
    hostbridge::onFacebookBoolean(2, true);
    EXPECT_THAT(seen, ElementsAre("first 1", "second 2"));
}

} // namespace
