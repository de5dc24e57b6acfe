#include "platform/engine/Renderer.h"

#include "platform/engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
uint64_t generationCounter = 0;

SDL_Color colour(Tint tint, float alpha) {
    auto channel = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return SDL_Color{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a * alpha)};
}

SDL_BlendMode sdlBlend(Blend blend) {
    switch (blend) {
    case Blend::Normal:
        break;
    case Blend::Additive:
        return SDL_BLENDMODE_ADD;
    case Blend::Premultiplied:
        return premultipliedBlend();
    }
    return SDL_BLENDMODE_BLEND;
}
} // namespace

SDL_BlendMode premultipliedBlend() {
    static const SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    return mode;
}

Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window)
    , renderer_(renderer)
    , generation_(++generationCounter) {}

Renderer::~Renderer() {
    for (Scratch& s : scratch_) {
        if (s.texture) {
            SDL_DestroyTexture(s.texture);
        }
    }
    SDL_DestroyRenderer(renderer_);
    // Textures uploaded to this renderer are gone with it; a new generation uploads again.
    ++generationCounter;
}

uint64_t Renderer::currentGeneration() {
    return generationCounter;
}

void Renderer::clear(Color4B c) {
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void Renderer::present() {
    SDL_RenderPresent(renderer_);
}

void Renderer::finish() {
    // The opengl renderer's context is current on this thread; any other renderer has no
    // glFinish to call and is left alone.
    using FinishFunction = void (*)();
    static const auto finishGl = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
    SDL_RenderFlush(renderer_);
    if (finishGl) {
        finishGl();
    }
}

void Renderer::drawQuad(Texture* texture, const Transform& toWorld, const Rect& local, const Rect& uv,
                        Tint tint, Blend blend, bool flipX, bool flipY) {
    float u0 = uv.minX(), u1 = uv.maxX(), v0 = uv.minY(), v1 = uv.maxY();
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(v0, v1);
    }
    // Texture rows run top first while node y runs up.
    const Point points[4] = {{{local.minX(), local.minY()}, {u0, v1}},
                             {{local.maxX(), local.minY()}, {u1, v1}},
                             {{local.maxX(), local.maxY()}, {u1, v0}},
                             {{local.minX(), local.maxY()}, {u0, v0}}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, toWorld, points, indices, tint, blend);
}

void Renderer::drawTriangles(Texture* texture, const Transform& toWorld, std::span<const Point> points,
                             std::span<const int> indices, Tint tint, Blend blend) {
    if (tint.a * globalAlpha_ <= 0 || points.empty()) {
        return;
    }
    SDL_Texture* gpu = texture ? texture->gpuTexture(*this) : nullptr;
    if (texture && !gpu) {
        return;
    }
    const Transform m = view_ * toWorld;
    if (blend == Blend::Premultiplied) {
        // The texture's colour carries its alpha, so the tint's alpha scales the colour too.
        float a = tint.a * globalAlpha_;
        tint = Tint{tint.r * a, tint.g * a, tint.b * a, tint.a};
    }
    const SDL_Color c = colour(tint, globalAlpha_);
    vertices_.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 p = m.apply(points[i].position);
        vertices_[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{points[i].uv.x, points[i].uv.y}};
    }
    drawPixelTriangles(gpu, vertices_, indices, sdlBlend(blend));
}

void Renderer::drawPixelTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                  std::span<const int> indices, SDL_BlendMode blend) {
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

SDL_Rect Renderer::currentClip() const {
    if (!clips_.empty()) {
        return clips_.back();
    }
    int32_t w = 0, h = 0;
    targetSize(w, h);
    return SDL_Rect{0, 0, w, h};
}

void Renderer::pushClip(const Transform& toWorld, const Rect& local) {
    Rect box = (view_ * toWorld).apply(local);
    auto x0 = static_cast<int>(std::floor(box.minX())), y0 = static_cast<int>(std::floor(box.minY()));
    auto x1 = static_cast<int>(std::ceil(box.maxX())), y1 = static_cast<int>(std::ceil(box.maxY()));
    pushPixelClip(SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void Renderer::pushPixelClip(SDL_Rect rect) {
    if (!clips_.empty()) {
        SDL_Rect outer = clips_.back();
        SDL_Rect both{};
        if (!SDL_IntersectRect(&outer, &rect, &both)) {
            both = SDL_Rect{outer.x, outer.y, 0, 0};
        }
        rect = both;
    }
    clips_.push_back(rect);
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    if (r.w == 0 || r.h == 0) {
        // SDL takes an empty rectangle as no clip; clip to a single pixel off the target instead.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

Renderer::TargetState Renderer::beginTarget(SDL_Texture* target, const Transform& designToPixels) {
    TargetState previous{SDL_GetRenderTarget(renderer_), view_, clips_, globalAlpha_};
    SDL_SetRenderTarget(renderer_, target);
    view_ = designToPixels;
    clips_.clear();
    applyClip();
    globalAlpha_ = 1;
    return previous;
}

void Renderer::endTarget(TargetState previous) {
    SDL_SetRenderTarget(renderer_, previous.target);
    view_ = previous.view;
    clips_ = std::move(previous.clips);
    globalAlpha_ = previous.globalAlpha;
    applyClip();
}

SDL_Texture* Renderer::scratchTarget(int32_t width, int32_t height, int32_t depth) {
    if (static_cast<size_t>(depth) >= scratch_.size()) {
        scratch_.resize(static_cast<size_t>(depth) + 1);
    }
    Scratch& s = scratch_[static_cast<size_t>(depth)];
    if (!s.texture || s.width < width || s.height < height) {
        if (s.texture) {
            SDL_DestroyTexture(s.texture);
        }
        s.width = std::max(s.width, width);
        s.height = std::max(s.height, height);
        s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, s.width,
                                      s.height);
        if (s.texture) {
            SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return s.texture;
}

bool Renderer::readPixels(int32_t width, int32_t height, std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_Rect all{0, 0, width, height};
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool ok = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    applyClip();
    return ok;
}

void Renderer::targetSize(int32_t& width, int32_t& height) const {
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

} // namespace engine
