#pragma once
// The application: it opens the window, reports launch, background and foreground to the game,
// and runs the frame loop. Minimising the window is going to the background and restoring it is
// coming back; closing it calls the quit handler (the game saves there) and ends the loop.
//
// The loop uses real dt, at most Stage::MaxFrameStep a frame; in the background everything stops,
// and the first dt after it is about 0. When nothing moves, it sleeps until the next event or due timer.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Brassmarigol";
    int32_t width = 1366;
    int32_t height = 768;
    bool hidden = false;
};

// A modal box with the message and an OK button, for a failure that ends the program before or
// outside its window: a player who opened the game from a desktop sees no terminal. False when no
// box could be shown (no display); the caller has printed the message as well.
bool showErrorBox(const std::string& title, const std::string& message);

class Application {
public:
    Application();
    virtual ~Application();
    static Application* current();

    // Called once the window exists; false ends the program.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() {}
    virtual void willEnterForeground() {}

    // Opens the window, launches and runs the loop until quit; the exit code.
    int32_t run(const WindowOptions& options);
    // Opens the window and launches without running the loop (the test driver steps by hand).
    bool launch(const WindowOptions& options);
    // Runs the loop until quit() or the window closes.
    void loop();
    // Ends the loop after the current frame; safe from any thread.
    void quit();
    // Leaves the loop after the current frame without quitting, so that it may run again (a
    // benchmark times the real loop on one screen after another); safe from any thread.
    void leaveLoop();
    bool isQuitting() const { return quitting_; }
    void setQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

    // The game going to the background and back (the window minimised and restored).
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }

    // Handles the pending window, mouse and keyboard events; false when the window was closed.
    bool pumpEvents();

    // Frames per second the loop aims at while something moves.
    static constexpr double FrameRate = 60;

private:
    void waitForWork();

    std::function<void()> quitHandler_;
    bool quitting_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    uint64_t lastTicks_ = 0;
    bool resetClock_ = true;
};

} // namespace engine
