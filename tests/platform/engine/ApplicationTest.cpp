/*
 * Runs the application loop on the test's thread while a second thread plays the desktop, pushing
 * minimise, restore and quit events and waiting for their effects. A probe in the shared Scheduler
 * records the time of each step, which shows that steps stop in the background and begin again at
 * about zero. Stage and Scheduler are shared by the process, so the test resets the stage before
 * and after and takes its probe out.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Application.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

class LifeApp : public Application {
public:
    bool didFinishLaunching() override {
        Stage::shared().replaceScene(Scene::create());
        launched = true;
        return true;
    }
    void didEnterBackground() override { ++backgrounds; }
    void willEnterForeground() override { ++foregrounds; }

    bool launched = false;
    // Atomic because the loop's thread counts while the desktop thread reads.
    std::atomic<int> backgrounds{0};
    std::atomic<int> foregrounds{0};
};

// SDL copies the event into its queue and allows pushing from any thread, so a local event will
// do.
void pushWindowEvent(Uint8 kind) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    SDL_PushEvent(&event);
}

// Polls for about 2.5 s at most, 500 times 5 ms, so a condition that stays false cannot hang the
// test.
template <typename Condition> bool waitFor(Condition condition) {
    for (int i = 0; i < 500 && !condition(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// The real loop, driven by window events from another thread as the desktop would send them.
TEST(ApplicationTest, BackgroundStopsEverythingAndTheFirstStepAfterIsAboutZero) {
    // Has to be set before launch, as SDL reads the driver names when it starts video and audio.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Stage::shared().reset();
    LifeApp app;
    if (!app.launch(WindowOptions{"test", 640, 480, true})) {
        GTEST_SKIP() << "no off-screen video driver";
    }
    ASSERT_TRUE(app.launched);
    std::mutex mutex;
    std::vector<float> steps;
    Scheduler::shared().scheduleUpdate(
        [&](float dt) {
            std::lock_guard lock(mutex);
            steps.push_back(dt);
        },
        "probe");
    std::atomic<bool> posted{false}, quitHandled{false};
    std::atomic<size_t> stepsBeforeForeground{0};
    app.setQuitHandler([&] { quitHandled = true; });

    std::thread desktop([&] {
        waitFor([&] {
            std::lock_guard lock(mutex);
            return steps.size() > 3;
        });
        pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        waitFor([&] { return app.backgrounds.load() == 1; });
        // Posted only after the background is reached, so the work must wait in the queue until
        // the loop runs again.
        Stage::shared().post([&] { posted = true; });
        {
            std::lock_guard lock(mutex);
            stepsBeforeForeground = steps.size();
        }
        // Long enough for many frames had the loop kept running, and far above the 0.01 s allowed
        // for the first step afterwards.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(posted) << "kept while the loop is stopped";
        {
            std::lock_guard lock(mutex);
            EXPECT_EQ(steps.size(), stepsBeforeForeground.load()) << "no steps in the background";
        }
        pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        // Quitting waits for the posted work, so the loop has resumed before it is told to end.
        waitFor([&] { return posted.load(); });
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    app.loop();
    desktop.join();
    // The probe refers to this test's mutex and steps, so it must be gone before they are.
    Scheduler::shared().unscheduleUpdate("probe");

    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_TRUE(posted);
    EXPECT_TRUE(quitHandled) << "closing the window lets the game save first";
    // Makes the index below valid. With 5 steps before the pause, steps[5] is the first one after
    // it.
    ASSERT_GT(steps.size(), stepsBeforeForeground.load());
    EXPECT_LT(steps[stepsBeforeForeground], 0.01f) << "the absence is no game time";
    Stage::shared().reset();
}

} // namespace
} // namespace engine::testing
