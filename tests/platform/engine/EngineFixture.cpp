/*
 * Resets the engine's shared singletons around each test and supplies scenes, time steps and
 * picture files. SetUp empties them before runScene enters a fresh scene, so nothing registered by
 * an earlier test reaches the next one. TearDown lets go of the scene first, then empties them
 * again.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Assets.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <random>

namespace engine::testing {

void EngineTest::SetUp() {
    Stage::shared().reset();
    Stage::shared().setFrameSize(1366, 768);
    EventCenter::shared().clear();
    TextureCache::shared().clear();
    clearMissingAssets();
    scene = runScene();
}

void EngineTest::TearDown() {
    // The fixture's own reference goes first, so it doesn't keep the scene alive through the
    // reset.
    scene = nullptr;
    Stage::shared().reset();
    EventCenter::shared().clear();
    TextureCache::shared().clear();
}

void EngineTest::step(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        Stage::shared().step(dt);
    }
}

Ref<Scene> EngineTest::runScene() {
    Ref<Scene> next = Scene::create();
    Stage::shared().replaceScene(next);
    // A step of zero length lets the stage take up the new scene without advancing time.
    Stage::shared().step(0);
    return next;
}

TempFolder::TempFolder() {
    std::random_device random;
    path_ =
        (std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(random()))).string() + "/";
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports a failed removal instead of throwing, which would end
    // the program from a destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

void writePng(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT returns from this function only; the calling test runs on.
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

} // namespace engine::testing
