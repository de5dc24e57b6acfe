#include "bench/BenchedGame.h"

#include "bench/BenchFigures.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/GameEntry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Host.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Texture.h"
#include "tests/drive/Driver.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <thread>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using drive::Reply;

constexpr int32_t FrameWidth = 1366;
constexpr int32_t FrameHeight = 768;
// The real loop runs this long before the still screen is measured, so that the frames of the
// scene's arrival are out.
constexpr double StillSettleSeconds = 0.5;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The processor time of the calling thread: unlike the wall clock it does not count the waits of a
// thread that other processes keep from a core.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Steps and draws as the real loop does, and times each frame: the logic and the hand-over of the
// drawing to the renderer, and the whole frame until the rasteriser has finished it.
class FrameClock {
public:
    void step(float dt) {
        engine::Stage& stage = engine::Stage::shared();
        const engine::Scene* before = stage.getRunningScene();
        const auto start = Clock::now();
        const double cpuStart = threadCpuMilliseconds();
        stage.step(dt);
        // Only a frame in which a pixel changed is drawn and shown.
        const bool drew = stage.isDirty() && stage.composeFrame();
        const auto submitted = Clock::now();
        const double cpuSubmitted = threadCpuMilliseconds();
        if (drew) {
            stage.showFrame();
            stage.finishFrame();
        }
        const auto end = Clock::now();
        const double whole = milliseconds(end - start);
        if (drew && !firstFrame_) {
            firstFrame_ = end;
            firstFrameKiB_ = residentKiB();
        }
        // A step that changed nothing draws nothing: only the frames a player sees count.
        if (recording_) {
            ++steps_;
            if (drew) {
                logic_.push_back(milliseconds(submitted - start));
                logicCpu_.push_back(cpuSubmitted - cpuStart);
                whole_.push_back(whole);
            }
        }
        // The splash builds its target in one step; the next enters it and draws it first.
        const engine::Scene* after = stage.getRunningScene();
        if (after && after != before && after->className() != "LoadingSplash") {
            lastBuild_ = previousStep_ + whole;
        }
        previousStep_ = whole;
    }

    std::optional<Reply> command(const std::vector<std::string>& words) {
        const std::string& name = words[0];
        if (name == "firstframe") {
            if (!firstFrame_) {
                return Reply::failure("no frame drawn yet");
            }
            const auto ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(firstFrame_->time_since_epoch());
            return Reply::success(fmt::format("{} {}", ns.count(), firstFrameKiB_));
        }
        if (name == "rss") {
            return Reply::success(std::to_string(residentKiB()));
        }
        if (name == "record") {
            recording_ = true;
            logic_.clear();
            logicCpu_.clear();
            whole_.clear();
            steps_ = 0;
            return Reply::success();
        }
        if (name == "report") {
            recording_ = false;
            std::string answer = fmt::format("{} {}", steps_, whole_.size());
            for (const auto* series : {&logic_, &whole_, &logicCpu_}) {
                for (double p : {50.0, 99.0, 100.0}) {
                    answer += fmt::format(" {:.3f}", percentile(*series, p));
                }
            }
            return Reply::success(answer);
        }
        if (name == "build") {
            return Reply::success(fmt::format("{:.3f}", lastBuild_));
        }
        if (name == "still" || name == "animated") {
            return loopFor(words.size() == 2 ? std::atof(words[1].c_str()) : 0, name == "still");
        }
        return std::nullopt;
    }

private:
    // The real loop on whatever shows now, for `seconds` after it has settled: the share of one
    // core it used, in percent, then the frames drawn and the steps run. When `quitAfter`, it ends
    // the game, and so the process; otherwise commands go on.
    static Reply loopFor(double seconds, bool quitAfter) {
        engine::Application* application = engine::Application::current();
        if (!application || seconds <= 0) {
            return Reply::failure("usage: still SECONDS, animated SECONDS");
        }
        engine::Stage& stage = engine::Stage::shared();
        std::atomic<uint64_t> framesAtStart{0}, framesAtEnd{0}, stepsAtStart{0}, stepsAtEnd{0};
        double cpuStart = 0, cpuEnd = 0;
        Clock::time_point wallStart, wallEnd;
        std::thread sampler([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(StillSettleSeconds));
            stage.post([&] {
                framesAtStart = stage.framesDrawn();
                stepsAtStart = stage.stepsRun();
            });
            cpuStart = cpuSeconds();
            wallStart = Clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            cpuEnd = cpuSeconds();
            wallEnd = Clock::now();
            stage.post([&] {
                framesAtEnd = stage.framesDrawn();
                stepsAtEnd = stage.stepsRun();
                if (quitAfter) {
                    application->quit();
                } else {
                    application->leaveLoop();
                }
            });
        });
        application->loop();
        sampler.join();
        const double wall = std::chrono::duration<double>(wallEnd - wallStart).count();
        return Reply::success(fmt::format("{:.3f} {} {}", 100.0 * (cpuEnd - cpuStart) / wall,
                                          framesAtEnd - framesAtStart, stepsAtEnd - stepsAtStart));
    }

    std::optional<Clock::time_point> firstFrame_;
    int64_t firstFrameKiB_ = 0;
    bool recording_ = false;
    std::vector<double> logic_, logicCpu_, whole_;
    size_t steps_ = 0;
    double previousStep_ = 0;
    double lastBuild_ = 0;
};

// Answers commands until "quit", the end of the input or "still".
void serve(FrameClock& clock, drive::Driver* driver,
           const std::function<std::optional<Reply>(const std::vector<std::string>&)>& own = {}) {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line == "quit") {
            break;
        }
        const auto words = drive::splitWords(line);
        if (words.empty()) {
            continue;
        }
        std::optional<Reply> reply = own ? own(words) : std::nullopt;
        if (!reply) {
            reply = clock.command(words);
        }
        if (!reply) {
            reply = driver ? driver->execute(line) : Reply::failure("unknown command " + words[0]);
        }
        std::cout << reply->line() << std::endl;
        if (words[0] == "still") {
            break;
        }
    }
}

engine::WindowOptions benchWindow() {
    engine::WindowOptions window;
    window.title = "bench";
    window.width = FrameWidth;
    window.height = FrameHeight;
    window.hidden = true;
    return window;
}

// The floor of an animated screen: one opaque picture over the whole design space that changes
// every frame, between two gradients, so that it is drawn again whole every frame.
class FloorPicture : public engine::Picture {
public:
    static engine::Ref<FloorPicture> create() {
        auto picture = make<FloorPicture>();
        picture->looks_ = {gradient(0), gradient(1)};
        picture->setTexture(picture->looks_[0]);
        picture->setAnchorPoint({0, 0});
        picture->scheduleUpdate();
        return picture;
    }
    void update(float) override {
        shown_ = 1 - shown_;
        setTexture(looks_[shown_]);
    }

private:
    static engine::Ref<engine::Texture> gradient(int shade) {
        const auto width = static_cast<int32_t>(engine::Stage::DesignSize.width);
        const auto height = static_cast<int32_t>(engine::Stage::DesignSize.height);
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                uint8_t* pixel =
                    &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
                pixel[0] = static_cast<uint8_t>(40 + x * 80 / width);
                pixel[1] = static_cast<uint8_t>(20 + y * 60 / height);
                pixel[2] = static_cast<uint8_t>(90 + shade * 8);
                pixel[3] = 255;
            }
        }
        return engine::Texture::fromPixels(width, height, rgba, fmt::format("floor{}", shade));
    }

    std::array<engine::Ref<engine::Texture>, 2> looks_;
    int shown_ = 0;
};

class EmptyWindow : public engine::Application {
public:
    bool didFinishLaunching() override {
        engine::Stage::shared().runWithScene(engine::Scene::create());
        return true;
    }
};

// The empty window's own command: "floor SECONDS" shows the floor picture, runs the real loop for
// that long as "animated" does and takes the picture away again.
std::optional<Reply> floorCommand(FrameClock& clock, const std::vector<std::string>& words) {
    if (words[0] != "floor" || words.size() != 2) {
        return std::nullopt;
    }
    engine::Scene* scene = engine::Stage::shared().getRunningScene();
    if (!scene) {
        return Reply::failure("no scene");
    }
    engine::Ref<FloorPicture> picture = FloorPicture::create();
    scene->addChild(picture);
    std::optional<Reply> reply = clock.command({"animated", words[1]});
    picture->removeFromParent();
    return reply;
}

} // namespace

int runEmptyWindow() {
    EmptyWindow application;
    if (!application.launch(benchWindow())) {
        std::cout << "error the window did not open" << std::endl;
        return 1;
    }
    FrameClock clock;
    clock.step(static_cast<float>(drive::Driver::kStep));
    serve(clock, nullptr,
          [&clock](const std::vector<std::string>& words) { return floorCommand(clock, words); });
    engine::Stage::shared().reset();
    return 0;
}

int runBenchedGame(const std::string& dataDirectory, const std::string& serverAddress) {
    desktop::GameOptions options;
    options.dataDirectory = dataDirectory;
    options.resourceRoot = desktop::programDirectory();
    if (const char* resources = std::getenv("CASINO_RESOURCES_DIR"); resources && *resources) {
        options.resourceRoot = resources;
    }
    options.serverAddress = serverAddress;
    auto host =
        std::make_shared<desktop::DesktopHost>(desktop::DesktopHostOptions{options.dataDirectory, {}, {}});
    options.host = host;
    engine::installHost(host);

    std::string error;
    auto game = desktop::createGame(options, error);
    if (!game) {
        std::cout << "error " << error << std::endl;
        return 1;
    }
    if (!game->launch(benchWindow())) {
        std::cout << "error the game did not launch" << std::endl;
        return 1;
    }
    FrameClock clock;
    drive::Driver driver(host, false);
    driver.setFrameStep([&clock](float dt) { clock.step(dt); });
    clock.step(static_cast<float>(drive::Driver::kStep));
    serve(clock, &driver);
    if (!game->isQuitting()) {
        game->quit();
        game->pumpEvents();
    }
    engine::Stage::shared().reset();
    return 0;
}

} // namespace bench
