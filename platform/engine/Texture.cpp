#include "platform/engine/Texture.h"

#include "platform/engine/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace engine {

Ref<Texture> Texture::fromSurface(SDL_Surface* surface, const std::string& label) {
    if (!surface) {
        return {};
    }
    // One pixel layout for everything keeps uploads and read-backs simple.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        return {};
    }
    auto texture = makeRef<Texture>();
    texture->surface_ = rgba;
    texture->width_ = rgba->w;
    texture->height_ = rgba->h;
    texture->path_ = label;
    return texture;
}

Ref<Texture> Texture::fromBytes(std::span<const uint8_t> bytes, const std::string& label) {
    if (bytes.empty()) {
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        return {};
    }
    return fromSurface(IMG_Load_RW(rw, 1), label);
}

Ref<Texture> Texture::fromPixels(int32_t width, int32_t height, std::span<const uint8_t> rgba,
                                 const std::string& label) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        return {};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        return {};
    }
    for (int32_t row = 0; row < height; ++row) {
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + row * surface->pitch,
                    rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                    static_cast<size_t>(width) * 4);
    }
    return fromSurface(surface, label);
}

Ref<Texture> Texture::renderTarget(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    auto texture = makeRef<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->target_ = true;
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
        SDL_DestroyTexture(gpu_);
    }
    gpu_ = nullptr;
}

SDL_Texture* Texture::gpuTexture(Renderer& renderer) {
    if (gpu_ && gpuGeneration_ == renderer.generation()) {
        return gpu_;
    }
    releaseGpu();
    gpu_ = nullptr;
    if (target_) {
        gpu_ = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width_,
                                 height_);
    } else if (surface_) {
        gpu_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface_);
    }
    if (gpu_) {
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuGeneration_ = renderer.generation();
    }
    return gpu_;
}

void Texture::replaceSurface(SDL_Surface* surface) {
    releaseGpu();
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    surface_ = surface;
    width_ = surface ? surface->w : 0;
    height_ = surface ? surface->h : 0;
}

} // namespace engine
