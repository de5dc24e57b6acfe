#include "platform/engine/VideoDriver.h"

#include "platform/engine/Log.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
constexpr const char* kOffscreen = "offscreen";
} // namespace

bool drawOffscreenWithoutDisplay() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((named && *named) || SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // Some versions of SDL take the offscreen driver by themselves when nothing else starts.
        const char* chosen = SDL_GetCurrentVideoDriver();
        const bool offscreen = chosen && std::strcmp(chosen, kOffscreen) == 0;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (!offscreen) {
            return false;
        }
    }
    logInfo("engine: no display; drawing offscreen");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kOffscreen);
    // Without a display there is as a rule no graphics device either; the software renderer
    // draws the same pictures.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return true;
}

} // namespace engine
