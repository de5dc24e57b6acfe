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

// The game's own registration stands aside while a test puts its own in its place.
class LifecycleTest : public testing::Test {
protected:
    ~LifecycleTest() override { jni::setAppLifecycle(game); }

    jni::AppLifecycle game = jni::appLifecycle();
};

TEST_F(LifecycleTest, TheGameRegistersItselfWhileTheLibraryLoads) {
    EXPECT_TRUE(game.load && game.launch && game.background && game.foreground && game.frame && game.touch);
}

TEST_F(LifecycleTest, TheActivitysCallsReachTheRegisteredApplication) {
    std::vector<std::string> seen;
    jni::setAppLifecycle({
        .load = {},
        .launch =
            [&](const jni::LaunchRequest& request) {
                seen.push_back(fmt::format("launch {}x{} {} {}", request.width, request.height,
                                           request.writablePath, request.resourcePath));
            },
        .background = [&] { seen.push_back("background"); },
        .foreground = [&] { seen.push_back("foreground"); },
        .frame = [&](float seconds) { seen.push_back(fmt::format("frame {}", seconds)); },
        .touch =
            [&](engine::TouchPhase phase, float x, float y) {
                seen.push_back(fmt::format("touch {} {} {}", static_cast<int>(phase), x, y));
            },
    });
    runLifeCycle();
    EXPECT_THAT(seen,
                ElementsAre("launch 1920x1080 /writable/ /resources/", "frame 0.25", "touch 0 10 20",
                            "touch 1 11 21", "touch 2 12 22", "touch 3 13 23", "background", "foreground"));
}

TEST_F(LifecycleTest, WithNothingRegisteredTheCallsAreLoggedAndDoNothing) {
    jni::setAppLifecycle({});
    jvmtest::LogCapture log;
    runLifeCycle();
    EXPECT_THAT(log.taken(), ElementsAre("main: onLaunch: the application has not registered it",
                                         "main: onFrame: the application has not registered it",
                                         "main: onTouchBegan: the application has not registered it",
                                         "main: onTouchMoved: the application has not registered it",
                                         "main: onTouchEnded: the application has not registered it",
                                         "main: onTouchCancelled: the application has not registered it",
                                         "main: onBackground: the application has not registered it",
                                         "main: onForeground: the application has not registered it"));
}

} // namespace
