// The delays after failed password logins, on a clock the test moves.

#include "server/common/LoginThrottle.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

class LoginThrottleTest : public ::testing::Test {
protected:
    LoginThrottle throttle{3, milliseconds(100)};
    LoginThrottle::Clock::time_point now{};

    // One check of the key that fails; the wait it was told when it may not run.
    milliseconds failOnce(const std::string& key) {
        const milliseconds wait = throttle.reserve(key, now);
        if (wait.count() == 0) {
            throttle.release(key, true, now);
        }
        return wait;
    }
};

TEST_F(LoginThrottleTest, AfterTheFreeFailuresEachWaitIsTwiceTheLastUpToTheLimit) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(failOnce("ann"), milliseconds(0));
    }
    const milliseconds expected[] = {milliseconds(100), milliseconds(200), milliseconds(400),
                                     milliseconds(800)};
    EXPECT_EQ(failOnce("ann"), milliseconds(0));
    for (const milliseconds wait : expected) {
        EXPECT_EQ(throttle.reserve("ann", now), wait);
        // Refused while it waits, and a refusal does not make the wait longer.
        EXPECT_EQ(failOnce("ann"), wait);
        now += wait;
        EXPECT_EQ(failOnce("ann"), milliseconds(0));
    }
    for (int i = 0; i < 20; ++i) {
        now += throttle.reserve("ann", now);
        failOnce("ann");
    }
    EXPECT_EQ(throttle.reserve("ann", now), milliseconds(100 * 1024));
    // Other keys are untouched.
    EXPECT_EQ(throttle.reserve("bob", now), milliseconds(0));
}

TEST_F(LoginThrottleTest, GuessesSideBySideGetNoMoreThanTheFreeFailures) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(throttle.reserve("ann", now), milliseconds(0));
    }
    // A fourth at the same time must wait for the outcome of those running.
    EXPECT_GT(throttle.reserve("ann", now).count(), 0);
    for (int i = 0; i < 3; ++i) {
        throttle.release("ann", true, now);
    }
    EXPECT_EQ(throttle.reserve("ann", now), milliseconds(0));
    EXPECT_GT(throttle.reserve("ann", now).count(), 0);
}

TEST_F(LoginThrottleTest, TheOwnersLoginOrAnHourWithoutFailuresForgetsThem) {
    for (int i = 0; i < 5; ++i) {
        now += failOnce("ann");
    }
    throttle.forget("ann");
    EXPECT_EQ(failOnce("ann"), milliseconds(0));

    for (int i = 0; i < 5; ++i) {
        now += failOnce("bob");
    }
    now += hours(1) + milliseconds(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(failOnce("bob"), milliseconds(0));
    }
}

} // namespace
} // namespace server
