/*
 * Drives the game from one loop: take in events, advance the stage, draw, then sleep until there
 * is more to do. SDL events become touches, text input and background changes, while quit() and
 * leaveLoop() only set atomic flags and wake the sleeper, so the loop itself acts on them.
 * lastTicks_ marks the start of a frame and serves both the next dt and the length of the sleep.
 * launch() has to open the window before loop() can run, and run() does the two in turn.
 */
#include "platform/engine/Application.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchDispatcher.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace engine {
namespace {
Application* running = nullptr;
std::atomic<bool> quitRequested{false};
std::atomic<bool> leaveRequested{false};

// Drivers without a real wait (off-screen, dummy) poll in SDL; we sleep on our own instead.
std::mutex wakeMutex;
std::condition_variable wakeSignal;
// Remembers a wake that comes while nobody sleeps, so that the next sleep ends at once.
bool woken = false;
constexpr double PollSeconds = 0.1;

// Reaches both kinds of sleep: the flag and signal end the wait on our own condition, the pushed
// user event ends a wait inside SDL.
void wake() {
    {
        std::lock_guard lock(wakeMutex);
        woken = true;
    }
    wakeSignal.notify_all();
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    }
}

bool driverWaits() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Sleeps up to `seconds` (forever when negative), or until an event or a post arrives.
void sleepFor(double seconds) {
    if (driverWaits()) {
        // Rounded up, so that 0.4 ms still left becomes 1 ms and not a zero that returns at once.
        int ms = seconds < 0 ? -1 : static_cast<int>(std::ceil(seconds * 1000.0));
        if (ms < 0) {
            // With a null argument the event stays in SDL's queue, where pumpEvents() finds it.
            SDL_WaitEvent(nullptr);
        } else if (ms > 0) {
            SDL_WaitEventTimeout(nullptr, ms);
        }
        return;
    }
    // Without a real wait, posts wake us at once; events pushed from elsewhere are looked for
    // every tenth of a second, without running a frame for nothing.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, seconds)));
    std::unique_lock lock(wakeMutex);
    for (;;) {
        auto slice = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(PollSeconds));
        if (seconds >= 0) {
            auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero()) {
                break;
            }
            // A sleep of 0.25 s is cut into slices of about 0.1, 0.1 and 0.05 s.
            slice = std::min(slice, left);
        }
        if (wakeSignal.wait_for(lock, slice, [] { return woken; })) {
            break;
        }
        // Released while SDL is asked, so that a wake() from another thread is not held up.
        lock.unlock();
        SDL_PumpEvents();
        const bool pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        lock.lock();
        if (pending) {
            break;
        }
    }
    woken = false;
}
} // namespace

Application::Application() {
    running = this;
}

Application::~Application() {
    if (running == this) {
        running = nullptr;
    }
}

Application* Application::current() {
    return running;
}

bool Application::launch(const WindowOptions& options) {
    // Clears a quit left from an earlier run, so that an application can be launched again.
    quitRequested = false;
    quitting_ = false;
    Stage& stage = Stage::shared();
    if (!stage.openWindow(options.title, options.width, options.height, options.hidden)) {
        return false;
    }
    stage.setPostWaker(wake);
    Audio::shared().open();
    return didFinishLaunching();
}

int32_t Application::run(const WindowOptions& options) {
    if (!launch(options)) {
        return 1;
    }
    loop();
    return 0;
}

void Application::quit() {
    quitRequested = true;
    wake();
}

void Application::leaveLoop() {
    leaveRequested = true;
    wake();
}

void Application::enterBackground() {
    // Minimising may bring both a minimised and a hidden event; the second one does nothing.
    if (background_) {
        return;
    }
    background_ = true;
    Stage::shared().touches().cancel();
    Audio::shared().pauseAll();
    didEnterBackground();
    // Last, so that what the game stores in didEnterBackground() is written too.
    KeyValueStore::shared().flush();
}

void Application::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    // The absence is no game time: the first step after it is about 0.
    resetClock_ = true;
    Audio::shared().resumeAll();
    willEnterForeground();
    // What the window showed before it went is gone: a restored window or a host's new surface
    // holds nothing of it.
    Stage::shared().markFrameLost();
}

bool Application::pumpEvents() {
    Stage& stage = Stage::shared();
    // Mouse positions are in window points; the frame may have more pixels (high density).
    auto toDesign = [&stage](int x, int y) {
        float sx = 1, sy = 1;
        if (stage.renderer()) {
            int ww = 0, wh = 0, pw = 0, ph = 0;
            SDL_GetWindowSize(stage.renderer()->window(), &ww, &wh);
            SDL_GetRendererOutputSize(stage.renderer()->sdl(), &pw, &ph);
            // Output pixels divided by window points: 2732 pixels over a width of 1366 points give
            // sx = 2, so x = 100 becomes 200 before the change to design units.
            if (ww > 0 && wh > 0) {
                sx = static_cast<float>(pw) / static_cast<float>(ww);
                sy = static_cast<float>(ph) / static_cast<float>(wh);
            }
        }
        return stage.pixelsToDesign(Vec2{static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                enterBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                enterForeground();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                // Uncovered: what lay over the window stays on the screen until it is shown again.
                stage.markFrameLost();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (stage.renderer()) {
                    int w = 0, h = 0;
                    SDL_GetRendererOutputSize(stage.renderer()->sdl(), &w, &h);
                    stage.setFrameSize(w, h);
                }
                break;
            default:
                stage.markDirty();
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press in the background starts no touch, and without mouseDown_ the moves and the
            // release that follow are dropped as well.
            if (event.button.button == SDL_BUTTON_LEFT && !background_) {
                mouseDown_ = true;
                stage.injectTouch(TouchPhase::Began, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                stage.injectTouch(TouchPhase::Moved, toDesign(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                stage.injectTouch(TouchPhase::Ended, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_TEXTINPUT:
            if (TextField* field = TextField::focused()) {
                field->insertText(event.text.text);
            }
            break;
        case SDL_KEYDOWN:
            if (TextField* field = TextField::focused()) {
                SDL_Keycode key = event.key.keysym.sym;
                if (key == SDLK_BACKSPACE) {
                    field->deleteBackward();
                } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                    field->pressReturn();
                }
            }
            break;
        default:
            break;
        }
    }
    // quitting_ lets this block run once per launch, however often a quit is asked for. The flush
    // comes after the handler so that it covers what the handler stored.
    if (quitRequested && !quitting_) {
        quitting_ = true;
        // The game saves here, before anything is torn down.
        if (quitHandler_) {
            quitHandler_();
        }
        KeyValueStore::shared().flush();
    }
    return !quitting_;
}

void Application::waitForWork() {
    Stage& stage = Stage::shared();
    if (background_) {
        // The loop takes no steps in the background, so only an event or a wake ends this sleep.
        sleepFor(-1);
        return;
    }
    const double frame = 1.0 / FrameRate;
    // Time since the frame began, step and drawing included. With 5 ms spent of the 16.7 ms frame,
    // 11.7 ms of sleep remain.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastTicks_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    // Zero means a timer is due now, a negative value that none is waiting.
    const float due = Scheduler::shared().timeUntilNextDue();
    const bool moving = ActionManager::shared().hasRunning() || due == 0 || stage.isDirty() ||
                        stage.postedCount() > 0 || stage.touches().isTouching();
    if (moving) {
        sleepFor(std::max(0.0, frame - spent));
    } else {
        // A still screen: nothing to do until an event, a post or the next timer.
        sleepFor(due < 0 ? -1.0 : std::max(0.0, static_cast<double>(due) - spent));
    }
}

void Application::loop() {
    Stage& stage = Stage::shared();
    // Time spent before the loop, such as loading, is not counted as game time.
    lastTicks_ = SDL_GetPerformanceCounter();
    resetClock_ = false;
    // A leave request from before this call would otherwise end the loop at its first pass.
    leaveRequested = false;
    // exchange() uses the request up. Events are pumped first, so a quit is handled even when
    // leaving was asked for too.
    while (pumpEvents() && !leaveRequested.exchange(false)) {
        if (background_) {
            waitForWork();
            continue;
        }
        const uint64_t now = SDL_GetPerformanceCounter();
        double dt =
            static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastTicks_ = now;
        // lastTicks_ stood still in the background, so this dt would hold the whole absence.
        if (resetClock_) {
            dt = 0;
            resetClock_ = false;
        }
        stage.step(Stage::boundedStep(dt));
        stage.drawFrame();
        waitForWork();
    }
    // After leaveLoop() the client stays up, since the loop may be entered again.
    if (quitting_) {
        HttpClient::shared().shutdown();
    }
    KeyValueStore::shared().flush();
}

// True when SDL reports 0, its code for success; the null parent means the box belongs to no
// window.
bool showErrorBox(const std::string& title, const std::string& message) {
    // SDL shows it without a window or SDL_Init of its own.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

} // namespace engine
