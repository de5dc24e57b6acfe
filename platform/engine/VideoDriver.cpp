#include "platform/engine/VideoDriver.h"

#include "platform/engine/Log.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace engine {

bool drawOffscreenWithoutDisplay() {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((named && *named) || SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    logInfo("engine: no display ({}); drawing offscreen", SDL_GetError());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Without a display there is as a rule no graphics device either; the software renderer
    // draws the same pictures.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    return true;
}

} // namespace engine
