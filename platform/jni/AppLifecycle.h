#pragma once
// What the application does when the host loads the library, launches the game, sends it to the
// background, brings it back and asks for a frame. The application fills the table in; the
// host's entry points run whatever is registered, on the thread that calls them, and a call
// with nothing registered is logged and does nothing.
//
// The load hook runs while the library is being loaded, so its entry must be registered before
// that: from a static initialiser in the library's own sources.

#include <cstdint>
#include <functional>

namespace jni {

struct AppLifecycle {
    // After the host is installed, once per process: creates the application object.
    std::function<void()> load;
    // The window exists and has this size in pixels.
    std::function<void(int32_t width, int32_t height)> launch;
    std::function<void()> background;
    std::function<void()> foreground;
    // One frame of the loop; seconds since the last one.
    std::function<void(float seconds)> frame;
};

void setAppLifecycle(AppLifecycle lifecycle);

// A copy of the table, so that an entry may register another one while it runs.
AppLifecycle appLifecycle();

} // namespace jni
