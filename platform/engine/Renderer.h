#pragma once
// Drawing over SDL's renderer (engine only; game code never includes this). Nodes hand over
// triangles in world (design) points; the renderer maps them to the pixels of the window or of an
// off-screen target and clips them with scissor rectangles.
//
// A window frame is recorded first and drawn into a kept copy of the window, where only what
// changed since the last frame is drawn again: the pixels of every draw that is new, gone or
// different, and there only what lies above the topmost opaque draw that covers them. The copy is
// then shown whole. Draws outside the target or their clip are never handed on, and opaque
// pictures are drawn without blending.

#include "platform/engine/Geometry.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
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

    // Records a window frame, to be drawn by endFrame over a ground of `clearColour`.
    void beginFrame(Color4B clearColour);
    // Draws what changed into the kept frame, which stays the target until it is shown; false
    // when no pixel changed.
    bool endFrame();
    // Copies the kept frame into the window, to be presented, and draws into the window again.
    void showKeptFrame();
    // What the last frame handed on: the draws recorded and those drawn again, and the area
    // drawn again in pixels.
    struct FrameFigures {
        size_t recorded = 0;
        size_t submitted = 0;
        int64_t pixels = 0;
    };
    const FrameFigures& lastFrame() const { return figures_; }
    // A texture is gone: whatever was drawn into it is forgotten (engine use).
    static void forgetTexture(SDL_Texture* texture);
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
        uint64_t passKey = 0;
        bool passCleared = false;
        SDL_Texture* drawnInto = nullptr;
    };
    TargetState beginTarget(SDL_Texture* target, const Transform& designToPixels);
    void endTarget(TargetState previous);
    // A scratch target of at least this size, reused between frames (circular clips). Within a
    // recorded frame every call has a target of its own, since all are shown at its end.
    SDL_Texture* scratchTarget(int32_t width, int32_t height, int32_t depth);

    // The present target's pixels as RGBA rows, top first.
    bool readPixels(int32_t width, int32_t height, std::vector<uint8_t>& rgba);
    // Pixel size of the present target.
    void targetSize(int32_t& width, int32_t& height) const;

private:
    // One recorded draw: its triangles in the frame's pools, its pixel bounds within its clip and
    // what tells it apart from any other.
    struct Command {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        SDL_Rect clip;
        SDL_Rect bounds;
        // The pixels it paints over whatever lies beneath (an opaque axis-aligned quad).
        SDL_Rect cover;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        uint64_t key;
    };
    struct Drawn {
        uint64_t key;
        SDL_Rect bounds;
    };

    struct GlFunctions;

    void applyClip();
    bool recordingWindow() const { return recording_ && targets_ == 0; }
    void submit(SDL_Texture* texture, uint64_t contentKey, bool opaqueTexture,
                std::span<const SDL_Vertex> vertices, std::span<const int> indices, SDL_BlendMode blend);
    uint64_t keyOf(SDL_Texture* texture, uint64_t ownKey);
    void dropCovered();
    void damageChanges(std::vector<SDL_Rect>& damage) const;
    void redraw(const SDL_Rect& area);
    void setKeptClip(const SDL_Rect& rect);
    bool keepFrame(int32_t width, int32_t height);
    void attachKeptFramebuffer();
    void releaseKeptFramebuffer();
    bool copyKeptByBlit();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    uint64_t generation_;
    std::unique_ptr<GlFunctions> gl_;
    Transform view_;
    float globalAlpha_ = 1;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;

    // The frame being recorded, and what the last one drew.
    bool recording_ = false;
    Color4B clearColour_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> frameVertices_;
    std::vector<int> frameIndices_;
    std::vector<Drawn> drawn_;
    FrameFigures figures_;
    // The kept copy of the window; invalid until drawn whole.
    SDL_Texture* kept_ = nullptr;
    int32_t keptWidth_ = 0, keptHeight_ = 0;
    bool keptValid_ = false;
    bool flipKept_ = false;
    // The kept frame as a framebuffer to copy from, where the renderer is OpenGL's (0: none).
    uint32_t keptFramebuffer_ = 0;
    // Off-screen targets now drawn into, and what each pass into one has drawn so far.
    int targets_ = 0;
    uint64_t passKey_ = 0;
    bool passCleared_ = false;
    size_t scratchUsed_ = 0;
    struct Scratch {
        SDL_Texture* texture = nullptr;
        int32_t width = 0, height = 0;
    };
    std::vector<Scratch> scratch_;
};

} // namespace engine
