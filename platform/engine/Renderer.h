#pragma once
// Drawing over SDL's renderer (engine only; game code never includes this). Nodes hand over
// triangles in world (design) points; the renderer maps them to the pixels of the window or of an
// off-screen target and clips them with scissor rectangles.

#include "platform/engine/Geometry.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Texture;

// Premultiplied is for what the renderer drew into a texture itself (off-screen targets).
enum class Blend { Normal, Additive, Premultiplied };

// The blend mode for pixels whose colour already carries their alpha.
SDL_BlendMode premultipliedBlend();

struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};

class Renderer {
public:
    Renderer(SDL_Window* window, SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Changes whenever a renderer is made, so textures know when to upload again.
    static uint64_t currentGeneration();
    uint64_t generation() const { return generation_; }
    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }

    // Where world points land: the window (by the stage's layout) or a target texture.
    void setDesignToPixels(const Transform& transform) { view_ = transform; }
    const Transform& designToPixels() const { return view_; }
    // Multiplies the alpha of everything drawn (the cross-fade).
    void setGlobalAlpha(float alpha) { globalAlpha_ = alpha; }
    float globalAlpha() const { return globalAlpha_; }

    void clear(Color4B colour);
    void present();
    // Waits until the driver has drawn everything handed to it: a software rasteriser works on
    // after present() returns, and a frame's whole cost is only known then.
    void finish();

    // A textured (or, without texture, plain) quad: `local` in node points mapped by `toWorld`,
    // `uv` a rectangle of texture coordinates (0 to 1, y down).
    void drawQuad(Texture* texture, const Transform& toWorld, const Rect& local, const Rect& uv, Tint tint,
                  Blend blend = Blend::Normal, bool flipX = false, bool flipY = false);
    // Triangles in node points with texture coordinates.
    struct Point {
        Vec2 position;
        Vec2 uv;
    };
    void drawTriangles(Texture* texture, const Transform& toWorld, std::span<const Point> points,
                       std::span<const int> indices, Tint tint, Blend blend = Blend::Normal);
    // Triangles already in pixels of the current target.
    void drawPixelTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices, SDL_BlendMode blend);

    // Scissor clipping in world points; nested clips intersect.
    void pushClip(const Transform& toWorld, const Rect& local);
    // Clips to whole pixels of the target, within the clip already in force.
    void pushPixelClip(SDL_Rect rect);
    void popClip();
    // The current clip in target pixels (the whole target when none).
    SDL_Rect currentClip() const;

    // Drawing into a target texture (null: the window). Returns the previous state to restore.
    struct TargetState {
        SDL_Texture* target = nullptr;
        Transform view;
        std::vector<SDL_Rect> clips;
        float globalAlpha = 1;
    };
    TargetState beginTarget(SDL_Texture* target, const Transform& designToPixels);
    void endTarget(TargetState previous);
    // A scratch target of at least this size, reused between frames (circular clips).
    SDL_Texture* scratchTarget(int32_t width, int32_t height, int32_t depth);

    // The present target's pixels as RGBA rows, top first.
    bool readPixels(int32_t width, int32_t height, std::vector<uint8_t>& rgba);
    // Pixel size of the present target.
    void targetSize(int32_t& width, int32_t& height) const;

private:
    void applyClip();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    uint64_t generation_;
    Transform view_;
    float globalAlpha_ = 1;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int32_t width = 0, height = 0;
    };
    std::vector<Scratch> scratch_;
};

} // namespace engine
