#include "Classes/Profile/DataFolderLock.h"
#include "hostbridge/HostClasses.h"
#include "jvm/JvmFixture.h"
#include "platform/jni/AppLifecycle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using jvmtest::call;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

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
                return true;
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

// The game's own launch, on folders that it cannot have: each is refused with the reason in the
// log, and the host's onLaunch returns false, so that the activity can close.
TEST_F(LifecycleTest, ALaunchOnAFolderHeldByAnotherGameOrThatCannotBeMadeIsRefused) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("jni-launch-{}", ::getpid());
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "file") << "not a folder";
    DataFolderLock otherGame(folder.string());
    ASSERT_TRUE(otherGame.acquire());

    jvmtest::LogCapture log;
    for (const auto& writable : {folder, folder / "file" / "game"}) {
        auto running =
            call(hostbridge::kActivityClass, "launchOn", "(Ljava/lang/String;)Z", {writable.string()});
        EXPECT_EQ(running, engine::HostValue{false}) << writable;
    }
    EXPECT_THAT(log.taken(),
                ElementsAre(AllOf(HasSubstr("The game cannot start"), HasSubstr(folder.string())),
                            HasSubstr("the writable folder \"" + (folder / "file" / "game").string() +
                                      "\" cannot be made")));
    std::filesystem::remove_all(folder);
}

} // namespace
