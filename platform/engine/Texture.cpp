/*
 * Holds a picture as an SDL surface in memory, a texture in the renderer, or both, and moves it
 * between them on demand. The factories bring pixels to one RGBA layout and store them through
 * takeSurface, which also gives the content a fresh key. gpuTexture uploads on first use, and
 * again when the renderer's generation has changed, taking the pixels from the surface or, for a
 * picture loaded from a file, from that file. Surfaces are owned: passing one in hands it over,
 * and it is freed after upload, on replacement or in the destructor.
 */
#include "platform/engine/Texture.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Storage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine {
namespace {
// Incremented before use, so the first key is 1 and 0 marks a texture that was never given
// content. It is a plain integer without a lock, so textures have to be made on one thread.
uint64_t keyCounter = 0;

// One pixel layout for everything keeps uploads and read-backs simple; null for bad data.
SDL_Surface* rgbaSurface(SDL_Surface* surface) {
    if (!surface) {
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The input is freed even when the conversion failed, so a caller must not touch its surface
    // after this call, whatever comes back.
    SDL_FreeSurface(surface);
    return rgba;
}

SDL_Surface* decode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw, on failure too. The decoded surface has its own pixels, so
    // the bytes need not outlive this call.
    return rw ? rgbaSurface(IMG_Load_RW(rw, 1)) : nullptr;
}

// Expects the RGBA32 layout, where alpha is the fourth byte of each pixel. Rows are stepped by
// pitch because SDL may pad them beyond w * 4 bytes.
bool everyPixelOpaque(const SDL_Surface* surface) {
    for (int32_t row = 0; row < surface->h; ++row) {
        const auto* pixel = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch;
        for (int32_t x = 0; x < surface->w; ++x) {
            if (pixel[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

void Texture::takeSurface(SDL_Surface* surface) {
    takeSurface(surface, surface && everyPixelOpaque(surface));
}

void Texture::takeSurface(SDL_Surface* surface, bool opaque) {
    // The previous surface is not freed here; a caller that may hold one frees it first, as
    // replaceSurface does.
    surface_ = surface;
    width_ = surface ? surface->w : 0;
    height_ = surface ? surface->h : 0;
    opaque_ = surface && opaque;
    key_ = ++keyCounter;
}

Ref<Texture> Texture::fromSurface(SDL_Surface* surface, const std::string& label) {
    SDL_Surface* rgba = rgbaSurface(surface);
    if (!rgba) {
        return {};
    }
    auto texture = makeRef<Texture>();
    texture->takeSurface(rgba);
    texture->path_ = label;
    return texture;
}

Ref<Texture> Texture::fromBytes(std::span<const uint8_t> bytes, const std::string& label) {
    SDL_Surface* rgba = decode(bytes);
    if (!rgba) {
        return {};
    }
    auto texture = makeRef<Texture>();
    texture->takeSurface(rgba);
    texture->path_ = label;
    return texture;
}

Ref<Texture> Texture::fromFile(const std::string& path) {
    return fromDecodedFile(decodeFile(path), path);
}

Texture::Decoded Texture::decodeFile(const std::string& path) {
    const auto bytes = Storage::read(path);
    SDL_Surface* surface = bytes ? decode(*bytes) : nullptr;
    // Opacity is found here, on the decoding thread, so that fromDecodedFile need not scan the
    // pixels again. This function touches no Texture and no key.
    return {surface, surface && everyPixelOpaque(surface)};
}

Ref<Texture> Texture::fromDecodedFile(Decoded decoded, const std::string& path) {
    if (!decoded.surface) {
        return {};
    }
    auto texture = makeRef<Texture>();
    texture->takeSurface(decoded.surface, decoded.opaque);
    texture->path_ = path;
    // Set for pictures that came from a file: path_ is then a path that gpuTexture can read again,
    // and not just a label.
    texture->rereadable_ = true;
    return texture;
}

Ref<Texture> Texture::fromPixels(int32_t width, int32_t height, std::span<const uint8_t> rgba,
                                 const std::string& label) {
    // The product is taken in size_t, since two large int32_t sizes could overflow. A 2 by 3
    // picture needs 24 bytes; surplus bytes are ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return {};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return {};
    }
    for (int32_t row = 0; row < height; ++row) {
        // Source rows are tightly packed while the surface's may be padded, so one copy of the
        // whole block could shear the picture.
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                    rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                    static_cast<size_t>(width) * 4);
    }
    return fromSurface(surface, label);
}

// A target has no surface, and opaque_ stays false, so it is treated as a picture that needs
// blending.
Ref<Texture> Texture::renderTarget(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    auto texture = makeRef<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->target_ = true;
    texture->key_ = ++keyCounter;
    return texture;
}

Texture::~Texture() {
    releaseGpu();
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
}

void Texture::releaseGpu() {
    // A texture of a renderer that is gone was destroyed with it.
    if (gpu_ && gpuGeneration_ == Renderer::currentGeneration()) {
        // The renderer is told while the pointer is still valid, before the texture is destroyed.
        Renderer::forgetTexture(gpu_);
        SDL_DestroyTexture(gpu_);
    }
    gpu_ = nullptr;
}

SDL_Texture* Texture::gpuTexture(Renderer& renderer) {
    // A texture belongs to the renderer that made it, so a pointer from an earlier generation
    // cannot be used, even though it is not null.
    if (gpu_ && gpuGeneration_ == renderer.generation()) {
        return gpu_;
    }
    releaseGpu();
    if (!surface_ && rereadable_ && !target_) {
        // The pixels were given back after the last upload: the file has them.
        const auto bytes = Storage::read(path_);
        surface_ = bytes ? decode(*bytes) : nullptr;
        // The size was already reported to callers, so a file that now holds a picture of another
        // size is refused, and the result is null.
        if (surface_ && (surface_->w != width_ || surface_->h != height_)) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
    }
    if (target_) {
        gpu_ = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width_,
                                 height_);
    } else if (surface_) {
        // The renderer takes these bytes as they are: no copy in another layout on the way.
        gpu_ = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_,
                                 height_);
        // SDL returns nonzero when the upload fails. The texture is then dropped and SDL is left
        // to pick a format itself from the surface.
        if (gpu_ && SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch) != 0) {
            SDL_DestroyTexture(gpu_);
            gpu_ = nullptr;
        }
        if (!gpu_) {
            gpu_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface_);
        }
    }
    if (gpu_) {
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuGeneration_ = renderer.generation();
        // Pixels are given back only after a texture exists, so a failed upload keeps them for the
        // next call.
        if (rereadable_ && surface_) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
    }
    return gpu_;
}

void Texture::replaceSurface(SDL_Surface* surface) {
    // Pixels of the same size and layout go into the uploaded texture: a label whose text changes
    // every frame (a count-up) then makes and frees no texture of the renderer each time.
    Uint32 format = 0;
    // The order matters: the upload comes last because it changes the texture, and runs once size,
    // layout and generation are known to fit. The format query rules out a texture made by the
    // fallback in gpuTexture in another layout.
    const bool inPlace =
        surface && gpu_ && !target_ && gpuGeneration_ == Renderer::currentGeneration() &&
        surface->w == width_ && surface->h == height_ && surface->format->format == SDL_PIXELFORMAT_RGBA32 &&
        SDL_QueryTexture(gpu_, &format, nullptr, nullptr, nullptr) == 0 && format == SDL_PIXELFORMAT_RGBA32 &&
        SDL_UpdateTexture(gpu_, nullptr, surface->pixels, surface->pitch) == 0;
    if (!inPlace) {
        // With the old texture gone, the next gpuTexture call uploads the new pixels.
        releaseGpu();
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    // Pixels handed over are the only copy.
    rereadable_ = false;
    // Even an in-place update takes a new key, since the same renderer texture now shows other
    // content.
    takeSurface(surface);
}

} // namespace engine
