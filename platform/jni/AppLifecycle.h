#pragma once
// What the application does when the host loads the library, launches the game, sends it to the
// background, brings it back, asks for a frame and hands it a touch. The application fills the
// table in; the host's entry points run whatever is registered, on the thread that calls them
// (the application decides what a call from another thread than the drawing one does), and a
// call with nothing registered is logged and does nothing.
//
// The load hook runs while the library is being loaded, so its entry must be registered before
// that: from a static initialiser in the library's own sources.

#include "platform/engine/Touch.h"

#include <cstdint>
#include <functional>
#include <string>

namespace jni {

// What the activity hands over at launch.
struct LaunchRequest {
    // The drawing surface, in pixels.
    int32_t width = 0;
    int32_t height = 0;
    // The application's private writable folder.
    std::string writablePath;
    // The folder that holds the resources ("HD").
    std::string resourcePath;
};

struct AppLifecycle {
    // After the host is installed, once per process: creates the application object.
    std::function<void()> load;
    // True when the game runs (also when it already did); false, logged, when it cannot start.
    std::function<bool(const LaunchRequest& request)> launch;
    std::function<void()> background;
    std::function<void()> foreground;
    // One frame of the loop; seconds since the last one.
    std::function<void(float seconds)> frame;
    // The finger, in surface pixels from the top left corner.
    std::function<void(engine::TouchPhase phase, float x, float y)> touch;
};

void setAppLifecycle(AppLifecycle lifecycle);

// A copy of the table, so that an entry may register another one while it runs.
AppLifecycle appLifecycle();

} // namespace jni
