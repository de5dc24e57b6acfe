#include "platform/engine/Renderer.h"

#include "platform/engine/RendererGl.h"
#include "platform/engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {
uint64_t generationCounter = 0;
// What each texture the renderer drew into holds: the key of its last pass.
std::unordered_map<SDL_Texture*, uint64_t> drawnInto;
uint64_t uniqueCounter = 0;

uint64_t mix(uint64_t hash, uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    return hash * 0xff51afd7ed558ccdULL;
}

uint64_t mixBytes(uint64_t hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        hash = mix(hash, word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    return mix(hash, tail ^ size);
}

uint64_t unique() {
    return mix(0x51ed270b27a1c3e5ULL, ++uniqueCounter);
}

// The whole pixels an axis-aligned quad paints, or an empty rectangle when it is no such quad.
SDL_Rect quadCover(std::span<const SDL_Vertex> v, std::span<const int> indices) {
    static const int quad[6] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), quad)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    const bool alongX = v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y &&
                        v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x;
    const bool alongY = v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
                        v[0].position.y == v[3].position.y && v[1].position.y == v[2].position.y;
    if (!alongX && !alongY) {
        return SDL_Rect{0, 0, 0, 0};
    }
    const float x0 = std::min(v[0].position.x, v[2].position.x),
                x1 = std::max(v[0].position.x, v[2].position.x);
    const float y0 = std::min(v[0].position.y, v[2].position.y),
                y1 = std::max(v[0].position.y, v[2].position.y);
    // Only pixels wholly inside count: those on a fractional edge may be left to what lies beneath.
    const auto left = static_cast<int>(std::ceil(x0)), right = static_cast<int>(std::floor(x1));
    const auto top = static_cast<int>(std::ceil(y0)), bottom = static_cast<int>(std::floor(y1));
    return SDL_Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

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
    , generation_(++generationCounter) {
    // Any other renderer has no OpenGL calls to make and is left alone.
    if (isOpenGl(renderer)) {
        gl_ = std::make_unique<GlFunctions>();
    }
}

Renderer::~Renderer() {
    for (Scratch& s : scratch_) {
        if (s.texture) {
            forgetTexture(s.texture);
            SDL_DestroyTexture(s.texture);
        }
    }
    releaseKeptFramebuffer();
    if (kept_) {
        SDL_DestroyTexture(kept_);
    }
    SDL_DestroyRenderer(renderer_);
    // What was drawn into its textures is gone with them.
    drawnInto.clear();
    // Textures uploaded to this renderer are gone with it; a new generation uploads again.
    ++generationCounter;
}

uint64_t Renderer::currentGeneration() {
    return generationCounter;
}

void Renderer::forgetTexture(SDL_Texture* texture) {
    drawnInto.erase(texture);
}

void Renderer::clear(Color4B c) {
    clips_.clear();
    if (recordingWindow()) {
        // The recorded frame has a ground of its own.
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    if (targets_ > 0) {
        // A pass that starts from a clear holds only what it draws: its key can tell it.
        passKey_ = mix(0x2545f4914f6cdd1dULL,
                       (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | c.a);
        passCleared_ = true;
    }
}

void Renderer::present() {
    SDL_RenderPresent(renderer_);
    // A window's swap hands the frame to the driver, but the off-screen driver's pixel buffer
    // takes no swap: without a flush a software rasteriser may put the frame off, or drop it when
    // the next one covers it, and a frame shown would not have been drawn.
    if (gl_ && gl_->flush) {
        gl_->flush();
    }
}

void Renderer::finish() {
    // The opengl renderer's context is current on this thread.
    SDL_RenderFlush(renderer_);
    if (gl_ && gl_->finish) {
        gl_->finish();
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
        // The driver refuses the whole draw when one texture coordinate leaves the picture, as a
        // corner a rounding puts a hair outside does: the coordinates are kept on its edge.
        const Vec2 uv{std::clamp(points[i].uv.x, 0.0f, 1.0f), std::clamp(points[i].uv.y, 0.0f, 1.0f)};
        vertices_[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}};
    }
    const bool opaque = !texture || (texture->isOpaque() && !texture->isRenderTarget());
    submit(gpu, texture ? texture->contentKey() : 0, opaque, vertices_, indices, sdlBlend(blend));
}

void Renderer::drawPixelTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                                  std::span<const int> indices, SDL_BlendMode blend) {
    submit(texture, 0, false, vertices, indices, blend);
}

uint64_t Renderer::keyOf(SDL_Texture* texture, uint64_t ownKey) {
    if (!texture) {
        return 0;
    }
    if (auto it = drawnInto.find(texture); it != drawnInto.end()) {
        return it->second;
    }
    // A texture of unknown content may differ every time.
    return ownKey ? ownKey : unique();
}

void Renderer::submit(SDL_Texture* texture, uint64_t contentKey, bool opaqueTexture,
                      std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                      SDL_BlendMode blend) {
    if (vertices.empty()) {
        return;
    }
    // Blending an opaque picture at full opacity gives its own pixels: it is cheaper without.
    const bool opaque =
        opaqueTexture && blend == SDL_BLENDMODE_BLEND &&
        std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
    if (opaque) {
        blend = SDL_BLENDMODE_NONE;
    }
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (const SDL_Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    const SDL_Rect clip = currentClip();
    const auto left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    const SDL_Rect bounds = intersection(clip, SDL_Rect{left, top, static_cast<int>(std::ceil(x1)) - left + 1,
                                                        static_cast<int>(std::ceil(y1)) - top + 1});
    // What lands outside the target or its clip is never handed on.
    if (isEmpty(bounds)) {
        return;
    }
    const uint64_t textureKey = keyOf(texture, contentKey);
    if (targets_ > 0) {
        passKey_ =
            mixBytes(mixBytes(mix(mix(mix(passKey_, textureKey), blend), mixBytes(0, &clip, sizeof clip)),
                              vertices.data(), vertices.size_bytes()),
                     indices.data(), indices.size_bytes());
    }
    if (!recordingWindow()) {
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, blend);
        }
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
        return;
    }
    Command command{texture,
                    blend,
                    clip,
                    bounds,
                    opaque ? intersection(clip, quadCover(vertices, indices)) : SDL_Rect{0, 0, 0, 0},
                    static_cast<uint32_t>(frameVertices_.size()),
                    static_cast<uint32_t>(vertices.size()),
                    static_cast<uint32_t>(frameIndices_.size()),
                    static_cast<uint32_t>(indices.size()),
                    0};
    frameVertices_.insert(frameVertices_.end(), vertices.begin(), vertices.end());
    if (indices.empty()) {
        for (size_t i = 0; i < vertices.size(); ++i) {
            frameIndices_.push_back(static_cast<int>(i));
        }
        command.indexCount = static_cast<uint32_t>(vertices.size());
    } else {
        frameIndices_.insert(frameIndices_.end(), indices.begin(), indices.end());
    }
    uint64_t key = mix(mix(textureKey, blend), mixBytes(0, &clip, sizeof clip));
    key = mixBytes(key, vertices.data(), vertices.size_bytes());
    key = mixBytes(key, frameIndices_.data() + command.firstIndex, command.indexCount * sizeof(int));
    command.key = key;
    commands_.push_back(command);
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
    if (recordingWindow()) {
        // Each recorded draw carries its clip.
        return;
    }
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
    TargetState previous{
        SDL_GetRenderTarget(renderer_), view_, clips_, globalAlpha_, passKey_, passCleared_, target};
    ++targets_;
    SDL_SetRenderTarget(renderer_, target);
    view_ = designToPixels;
    clips_.clear();
    applyClip();
    globalAlpha_ = 1;
    // What the target held before counts unless the pass clears it.
    passKey_ = unique();
    passCleared_ = false;
    return previous;
}

void Renderer::endTarget(TargetState previous) {
    if (previous.drawnInto) {
        drawnInto[previous.drawnInto] = passCleared_ ? mix(passKey_, 0x7f4a7c159e3779b9ULL) : unique();
    }
    passKey_ = previous.passKey;
    passCleared_ = previous.passCleared;
    --targets_;
    SDL_SetRenderTarget(renderer_, previous.target);
    view_ = previous.view;
    clips_ = std::move(previous.clips);
    globalAlpha_ = previous.globalAlpha;
    applyClip();
}

SDL_Texture* Renderer::scratchTarget(int32_t width, int32_t height, int32_t depth) {
    const size_t slot = recording_ ? scratchUsed_++ : static_cast<size_t>(depth);
    if (slot >= scratch_.size()) {
        scratch_.resize(slot + 1);
    }
    Scratch& s = scratch_[slot];
    if (!s.texture || s.width < width || s.height < height) {
        if (s.texture) {
            forgetTexture(s.texture);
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
