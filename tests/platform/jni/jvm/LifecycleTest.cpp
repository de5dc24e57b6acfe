#include "hostbridge/HostClasses.h"
#include "jvm/JvmFixture.h"
#include "platform/jni/AppLifecycle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using jvmtest::call;
using testing::ElementsAre;

void runLifeCycle() {
    ASSERT_TRUE(call(hostbridge::kActivityClass, "runLifeCycle", "()V"));
}

TEST(LifecycleTest, TheActivitysCallsReachTheRegisteredApplication) {
    std::vector<std::string> seen;
    jni::setAppLifecycle({
        .load = {},
        .launch = [&](int32_t width,
                      int32_t height) { seen.push_back(fmt::format("launch {}x{}", width, height)); },
        .background = [&] { seen.push_back("background"); },
        .foreground = [&] { seen.push_back("foreground"); },
        .frame = [&](float seconds) { seen.push_back(fmt::format("frame {}", seconds)); },
    });
    runLifeCycle();
    jni::setAppLifecycle({});
    EXPECT_THAT(seen, ElementsAre("launch 1920x1080", "frame 0.25", "background", "foreground"));
}

TEST(LifecycleTest, WithNothingRegisteredTheCallsAreLoggedAndDoNothing) {
    jvmtest::LogCapture log;
    runLifeCycle();
    EXPECT_THAT(log.taken(), ElementsAre("main: onLaunch: the application has not registered it",
                                         "main: onFrame: the application has not registered it",
                                         "main: onBackground: the application has not registered it",
                                         "main: onForeground: the application has not registered it"));
}

} // namespace
