#pragma once
// A picture, uploaded to the renderer when first drawn. A texture may be dropped from the cache
// while pictures still show it.
//
// A picture that can be read again from its file gives back its decoded pixels once uploaded, as
// the renderer holds them, and decodes them again when a renderer is made anew (a lost context).
// Text and pictures made from bytes or pixels cannot be read again and keep theirs.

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
    // Decodes the picture of a resource or absolute path, which it may read again; null when it
    // is missing or bad.
    static Ref<Texture> fromFile(const std::string& path);
    // The two halves of fromFile: the decoding, which any thread may run and which also finds
    // whether every pixel is opaque, and the texture made of its result on the main thread, which
    // takes ownership of the surface (engine use).
    struct Decoded {
        SDL_Surface* surface = nullptr;
        bool opaque = false;
    };
    static Decoded decodeFile(const std::string& path);
    static Ref<Texture> fromDecodedFile(Decoded decoded, const std::string& path);
    ~Texture() override;

    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    int32_t pixelsWide() const { return width_; }
    int32_t pixelsHigh() const { return height_; }
    // The path or label it was loaded from.
    const std::string& path() const { return path_; }
    bool isRenderTarget() const { return target_; }
    // Every pixel fully covers what lies beneath: it is drawn without blending.
    bool isOpaque() const { return opaque_; }
    // Whether the decoded pixels are held in memory now.
    bool holdsPixels() const { return surface_ != nullptr; }
    // Whether it has been drawn (uploaded to a renderer).
    bool wasShown() const { return gpu_ != nullptr; }

    // The renderer's texture, uploaded on first use (engine use).
    SDL_Texture* gpuTexture(Renderer& renderer);
    // Replaces the pixels (labels redraw into their texture).
    void replaceSurface(SDL_Surface* surface);
    // Tells one content from another for the renderer: it changes with the pixels, and no two
    // textures share one.
    uint64_t contentKey() const { return key_; }

    Texture() = default;

private:
    void releaseGpu();
    void takeSurface(SDL_Surface* surface);
    void takeSurface(SDL_Surface* surface, bool opaque);

    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    uint64_t gpuGeneration_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool target_ = false;
    bool opaque_ = false;
    // The file can be read again, so the pixels need not be kept after the upload.
    bool rereadable_ = false;
    uint64_t key_ = 0;
    std::string path_;
};

} // namespace engine
