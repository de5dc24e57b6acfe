#pragma once
// A picture in memory, uploaded to the renderer when first drawn. A texture may be dropped from the
// cache while pictures still show it.

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <span>
#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

class Texture : public Object {
public:
    // Decodes PNG or JPEG bytes (content decides); null for bad data.
    static Ref<Texture> fromBytes(std::span<const uint8_t> bytes, const std::string& label);
    // Raw RGBA pixels, rows top first.
    static Ref<Texture> fromPixels(int32_t width, int32_t height, std::span<const uint8_t> rgba,
                                   const std::string& label);
    // An empty texture that the renderer draws into (off-screen targets).
    static Ref<Texture> renderTarget(int32_t width, int32_t height);
    // Takes ownership of a surface (engine use).
    static Ref<Texture> fromSurface(SDL_Surface* surface, const std::string& label);
    ~Texture() override;

    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    int32_t pixelsWide() const { return width_; }
    int32_t pixelsHigh() const { return height_; }
    // The path or label it was loaded from.
    const std::string& path() const { return path_; }
    bool isRenderTarget() const { return target_; }

    // The renderer's texture, uploaded on first use (engine use).
    SDL_Texture* gpuTexture(Renderer& renderer);
    SDL_Surface* surface() const { return surface_; }
    // Replaces the pixels (labels redraw into their texture).
    void replaceSurface(SDL_Surface* surface);

    Texture() = default;

private:
    void releaseGpu();

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    uint64_t gpuGeneration_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool target_ = false;
    std::string path_;
};

} // namespace engine
