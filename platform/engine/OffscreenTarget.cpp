/*
 * Redirects the stage's renderer into a texture that this node also shows as its picture. The
 * renderer and the GPU texture are looked up on every call, not stored. Drawing or reading happens
 * between beginTarget and endTarget, and what the first returns must be moved into the second, so
 * the renderer gets its earlier target back.
 */
#include "platform/engine/OffscreenTarget.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>

namespace engine {

Ref<OffscreenTarget> OffscreenTarget::create(int32_t width, int32_t height) {
    return make<OffscreenTarget>(width, height);
}

bool OffscreenTarget::init() {
    if (!Picture::init()) {
        return false;
    }
    // Without a texture init returns false, and make then hands the caller an empty Ref.
    Ref<Texture> texture = Texture::renderTarget(width_, height_);
    if (!texture) {
        return false;
    }
    setTexture(texture);
    return true;
}

bool OffscreenTarget::isUsable() const {
    Renderer* renderer = Stage::shared().renderer();
    return renderer && getTexture() && getTexture()->gpuTexture(*renderer);
}

void OffscreenTarget::clear(Color4B colour) {
    Renderer* renderer = Stage::shared().renderer();
    if (!renderer || !getTexture()) {
        return;
    }
    SDL_Texture* target = getTexture()->gpuTexture(*renderer);
    if (!target) {
        return;
    }
    auto previous = renderer->beginTarget(target, renderer->designToPixels());
    renderer->clear(colour);
    renderer->endTarget(std::move(previous));
    Stage::shared().markDirty();
}

void OffscreenTarget::render(Node& node) {
    Renderer* renderer = Stage::shared().renderer();
    if (!renderer || !getTexture()) {
        return;
    }
    SDL_Texture* target = getTexture()->gpuTexture(*renderer);
    if (!target) {
        return;
    }
    // One point to a pixel, y up from the bottom of the texture.
    Transform view{1, 0, 0, -1, 0, static_cast<float>(height_)};
    // Keeps the node alive through the visit, should its drawing code drop another reference.
    Ref<Node> keep(&node);
    auto previous = renderer->beginTarget(target, view);
    // The identity transform and default state leave out the position, opacity and tint of the
    // node's ancestors.
    node.visit(*renderer, Transform{}, DrawState{});
    renderer->endTarget(std::move(previous));
    Stage::shared().markDirty();
}

void OffscreenTarget::renderScene() {
    Renderer* renderer = Stage::shared().renderer();
    Scene* scene = Stage::shared().getRunningScene();
    if (!renderer || !getTexture()) {
        return;
    }
    // Runs before the scene check, so with no running scene the texture ends up transparent,
    // without its old picture. It also marks the stage dirty.
    clear(Color4B{0, 0, 0, 0});
    if (!scene) {
        return;
    }
    SDL_Texture* target = getTexture()->gpuTexture(*renderer);
    Stage& stage = Stage::shared();
    // The scene as the window shows it, scaled to the texture.
    float sx = static_cast<float>(width_) / stage.getFrameSize().width;
    // A 1000 by 500 frame and a 500 by 250 texture give 0.5 both ways; a pixel scale of 2 then
    // draws one design point as one texture pixel.
    float sy = static_cast<float>(height_) / stage.getFrameSize().height;
    Vec2 off = stage.pixelOffset();
    float s = stage.pixelScale();
    Transform view{s * sx, 0, 0, -s * sy, off.x * sx, static_cast<float>(height_) - off.y * sy};
    Ref<Scene> keep(scene);
    auto previous = renderer->beginTarget(target, view);
    scene->visit(*renderer, Transform{}, DrawState{});
    renderer->endTarget(std::move(previous));
}

bool OffscreenTarget::saveToFile(const std::string& path) const {
    Renderer* renderer = Stage::shared().renderer();
    if (!renderer || !getTexture()) {
        return false;
    }
    SDL_Texture* target = getTexture()->gpuTexture(*renderer);
    if (!target) {
        return false;
    }
    auto previous = renderer->beginTarget(target, renderer->designToPixels());
    std::vector<uint8_t> pixels;
    bool read = renderer->readPixels(width_, height_, pixels);
    // Precedes the check of read, so a failed read restores the renderer too.
    renderer->endTarget(std::move(previous));
    if (!read) {
        return false;
    }
    // The target holds colours multiplied by their alpha; PNG wants them apart.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int a = pixels[i + 3];
        // Skips alpha 0, which would divide by zero, and 255, which changes nothing. Colour 64 at
        // alpha 128 becomes 127; min caps a colour larger than its alpha.
        if (a > 0 && a < 255) {
            for (size_t k = 0; k < 3; ++k) {
                pixels[i + k] = static_cast<uint8_t>(std::min(255, pixels[i + k] * 255 / a));
            }
        }
    }
    // The surface borrows the pixel buffer without copying it, so the vector must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width_, height_, 32, width_ * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
