/*
 * Tests the queue of requests that wait for an answer, on its own and without a host. push()
 * returns an id and reports the request to the waiting callback; complete() and cancel() take one
 * request off, the oldest if no id is given, run its matching callback and return whether there
 * was one to answer.
 */
#include "platform/desktop/StandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace desktop {
namespace {

using testing::ElementsAre;

// The text is captured by value but the log by reference, so the log must outlive the queue; the
// tests declare it first.
StandInRequest request(std::string text, std::vector<std::string>& log) {
    return {StandInKind::Purchase, text, [&log, text] { log.push_back("complete " + text); },
            [&log, text] { log.push_back("cancel " + text); }};
}

TEST(StandInTest, RequestsWaitInOrderAndAreAnsweredByAgeOrById) {
    std::vector<std::string> log;
    std::vector<uint64_t> shown;
    StandIn standIn;
    standIn.setOnWaiting([&](const PendingStandIn& pending) { shown.push_back(pending.id); });
    const uint64_t a = standIn.push(request("a", log));
    const uint64_t b = standIn.push(request("b", log));
    const uint64_t c = standIn.push(request("c", log));
    EXPECT_THAT(shown, ElementsAre(a, b, c));
    EXPECT_EQ(standIn.oldest()->text, "a");

    EXPECT_TRUE(standIn.cancel(b));
    EXPECT_FALSE(standIn.complete(b));
    EXPECT_TRUE(standIn.complete());
    EXPECT_TRUE(standIn.complete(c));
    EXPECT_FALSE(standIn.cancel());
    EXPECT_FALSE(standIn.oldest());
    EXPECT_THAT(log, ElementsAre("cancel b", "complete a", "complete c"));
}

TEST(StandInTest, AnAnswerMayQueueTheNextRequest) {
    std::vector<std::string> log;
    StandIn standIn;
    // The callback pushes onto the queue that is running it, which would deadlock if complete()
    // still held a plain mutex around the call.
    standIn.push({StandInKind::SocialLogin, "login", [&] { standIn.push(request("next", log)); }, {}});
    EXPECT_TRUE(standIn.complete());
    ASSERT_EQ(standIn.pending().size(), 1u);
    EXPECT_EQ(standIn.pending()[0].text, "next");
}

TEST(StandInTest, ARequestWithoutAnswersIsStillTakenOffTheQueue) {
    StandIn standIn;
    // Calling an empty std::function throws, so the queue has to check for one before it answers.
    standIn.push({StandInKind::Advert, "advert", {}, {}});
    EXPECT_TRUE(standIn.complete());
    EXPECT_TRUE(standIn.pending().empty());
}

TEST(StandInTest, ThreadsRacingForOneRequestAnswerItOnce) {
    for (int round = 0; round < 100; ++round) {
        std::atomic<int> answered{0};
        StandIn standIn;
        const uint64_t id =
            standIn.push({StandInKind::Purchase, "x", [&] { ++answered; }, [&] { ++answered; }});
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // Threads 1 and 3 complete while 0 and 2 cancel. Both callbacks raise the same
            // counter, so two winners would show as 2. The rounds give a rare interleaving more
            // chances to occur.
            threads.emplace_back([&, t] { t % 2 ? standIn.complete(id) : standIn.cancel(id); });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(answered, 1);
    }
}

} // namespace
} // namespace desktop
