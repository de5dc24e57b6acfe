// Benchmarks of the scene layer: a frame of moving sprites, and the real loop on a still screen.
// Run without a display: SDL_VIDEODRIVER=offscreen build/release/bin/casino-bench

#include "platform/engine/Application.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace engine;

constexpr int SpriteCount = 1000;
constexpr int SpriteSide = 24;
// Fixed, not measured, so each timed iteration advances the actions by the same amount on a fast
// or a slow machine.
constexpr float Step = 1.0f / 60.0f;
constexpr double StillSeconds = 3.0;

// The last argument of setenv is 0, so a driver already named in the environment wins over the
// off-screen one.
bool openStage() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return Stage::shared().openWindow("bench", 1366, 768, true);
}

Ref<Texture> spriteTexture() {
    // Four bytes a pixel, all 255: 24 x 24 x 4 = 2304 bytes of opaque white.
    std::vector<uint8_t> pixels(SpriteSide * SpriteSide * 4, 255);
    return Texture::fromPixels(SpriteSide, SpriteSide, pixels, "sprite");
}

// A scene of sprites that each move, turn and fade for ever.
Ref<Scene> movingScene() {
    Ref<Scene> scene = Scene::create();
    Ref<Texture> texture = spriteTexture();
    for (int i = 0; i < SpriteCount; ++i) {
        Ref<Picture> sprite = Picture::create(texture);
        // Fifty columns by twenty rows: the last sprite, 999, falls in column 49 and row 19, at
        // (1323, 722), still inside the 1366 x 768 window.
        sprite->setPosition(static_cast<float>(i % 50) * 27, static_cast<float>(i / 50) * 38);
        // The casts wrap at 256, which spreads the tints: sprite 37 gets 37 * 7 = 259, so a red of
        // 3.
        sprite->setColor({static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), 200});
        // Seven durations, from 0.5 to 1.1 seconds, so the sprites don't all reach the end of an
        // action in the same step.
        float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
        // The second half takes back the move and the fade, so a sprite stays around its place
        // however many iterations run; only the turn adds up, 180 degrees a cycle.
        sprite->runAction(RepeatForever::create(Sequence::create(
            {Spawn::create({MoveBy::create(d, {40, 20}), RotateBy::create(d, 90), FadeTo::create(d, 120)}),
             Spawn::create(
                 {MoveBy::create(d, {-40, -20}), RotateBy::create(d, 90), FadeTo::create(d, 255)})})));
        scene->addChild(sprite);
    }
    return scene;
}

// First: the drawing of the benchmarks after it would still be finishing in the driver.
class StillApp : public Application {
public:
    bool didFinishLaunching() override {
        Ref<Scene> scene = Scene::create();
        Ref<Texture> texture = spriteTexture();
        // No sprite is given an action, so nothing in this scene asks for a new frame by moving.
        for (int i = 0; i < 200; ++i) {
            Ref<Picture> sprite = Picture::create(texture);
            sprite->setPosition(static_cast<float>(i % 40) * 34, static_cast<float>(i / 40) * 60);
            scene->addChild(sprite);
        }
        Ref<Label> title = Label::createWithSystemFont("A still screen", "", 48);
        title->setPosition(683, 600);
        scene->addChild(title);
        Stage::shared().replaceScene(scene);
        return true;
    }
};

// User plus system time of the whole process, so the work of every thread counts, a software
// rasteriser's included.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The real loop on a screen where nothing moves: it draws the first frame and then sleeps. The
// measurement starts once the first frames are out.
void StillScreenLoop(benchmark::State& state) {
    if (!openStage()) {
        state.SkipWithError("no off-screen video driver");
        return;
    }
    Stage& stage = Stage::shared();
    stage.reset();
    for (auto _ : state) {
        StillApp app;
        if (!app.launch(WindowOptions{"bench", 1366, 768, true})) {
            state.SkipWithError("launch failed");
            return;
        }
        std::atomic<uint64_t> framesAtStart{0}, framesAtEnd{0}, stepsAtStart{0}, stepsAtEnd{0};
        double cpuStart = 0, cpuEnd = 0;
        std::chrono::steady_clock::time_point wallStart, wallEnd;
        // The loop below holds this thread until it is told to quit, so a second thread keeps the
        // time. It reads the stage's counters through posted calls instead of touching them
        // itself.
        std::thread sampler([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            stage.post([&] {
                framesAtStart = stage.framesDrawn();
                stepsAtStart = stage.stepsRun();
            });
            cpuStart = cpuSeconds();
            wallStart = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(StillSeconds));
            // Processor time is read before wall time at both ends, so the two intervals cover
            // nearly the same span.
            cpuEnd = cpuSeconds();
            wallEnd = std::chrono::steady_clock::now();
            stage.post([&] {
                framesAtEnd = stage.framesDrawn();
                stepsAtEnd = stage.stepsRun();
                // Quitting comes after both counters are stored, in the same posted call, so the
                // end figures are set before the loop is told to stop.
                app.quit();
            });
        });
        app.loop();
        // The plain doubles and time points are written by the sampler, so they may be read only
        // after this join.
        sampler.join();
        const double wall = std::chrono::duration<double>(wallEnd - wallStart).count();
        state.counters["wall_s"] = wall;
        state.counters["cpu_s"] = cpuEnd - cpuStart;
        // For example, 0.03 s of processor time over 3 s of wall time gives 1 percent.
        state.counters["cpu_percent_of_a_core"] = 100.0 * (cpuEnd - cpuStart) / wall;
        state.counters["frames_drawn"] = static_cast<double>(framesAtEnd - framesAtStart);
        state.counters["steps"] = static_cast<double>(stepsAtEnd - stepsAtStart);
    }
    stage.reset();
}
// One pass already lasts over three seconds. Real time is reported because the thread mostly
// sleeps, and its processor time would say little about the length of the run.
BENCHMARK(StillScreenLoop)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void MovingSpritesUpdate(benchmark::State& state) {
    Stage& stage = Stage::shared();
    stage.reset();
    stage.replaceScene(movingScene());
    // A step of no length before the timed loop keeps the first step after the scene change out of
    // the figures, with the actions still at their start.
    stage.step(0);
    for (auto _ : state) {
        stage.step(Step);
    }
    state.counters["sprites"] = SpriteCount;
    // The stage is shared by all the benchmarks, so it is emptied here for the next one.
    stage.reset();
}
BENCHMARK(MovingSpritesUpdate)->Unit(benchmark::kMicrosecond);

// One frame's update and its whole drawing handed to the renderer; showing it (the GPU's work,
// here a software rasteriser) is left out of the timing.
void MovingSpritesUpdateAndSubmit(benchmark::State& state) {
    if (!openStage()) {
        state.SkipWithError("no off-screen video driver");
        return;
    }
    Stage& stage = Stage::shared();
    stage.reset();
    stage.replaceScene(movingScene());
    stage.step(0);
    for (auto _ : state) {
        stage.step(Step);
        stage.composeFrame();
        state.PauseTiming();
        // Still called in every iteration, though untimed, so each composed frame is shown before
        // the next is composed.
        stage.showFrame();
        state.ResumeTiming();
    }
    state.counters["sprites"] = SpriteCount;
    stage.reset();
}
BENCHMARK(MovingSpritesUpdateAndSubmit)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
