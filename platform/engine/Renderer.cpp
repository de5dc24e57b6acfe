#include "platform/engine/Renderer.h"

#include "platform/engine/Texture.h"

#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {
uint64_t generationCounter = 0;
// What each texture the renderer drew into holds: the key of its last pass.
std::unordered_map<SDL_Texture*, uint64_t> drawnInto;
uint64_t uniqueCounter = 0;

// Draws further apart than this in the frame's order are taken as new rather than moved.
constexpr size_t MatchWindow = 48;
// Beyond this many separate areas to draw again, their bounding box is drawn instead.
constexpr size_t MaxDamageAreas = 24;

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

bool empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    if (!SDL_IntersectRect(&a, &b, &both)) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return both;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return !empty(outer) && inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.w <= outer.x + outer.w && inner.y + inner.h <= outer.y + outer.h;
}

// Adds an area to draw again, joining those it overlaps.
void addDamage(std::vector<SDL_Rect>& damage, SDL_Rect area) {
    if (empty(area)) {
        return;
    }
    for (size_t i = 0; i < damage.size();) {
        if (SDL_HasIntersection(&damage[i], &area)) {
            SDL_UnionRect(&damage[i], &area, &area);
            damage[i] = damage.back();
            damage.pop_back();
            i = 0;
        } else {
            ++i;
        }
    }
    damage.push_back(area);
    if (damage.size() > MaxDamageAreas) {
        SDL_Rect all = damage[0];
        for (const SDL_Rect& r : damage) {
            SDL_UnionRect(&all, &r, &all);
        }
        damage.assign(1, all);
    }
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
// The few OpenGL calls the renderer makes itself, chiefly to copy the kept frame into the window. A software
// rasteriser copies rows for a framebuffer blit, where drawing the frame as a texture runs every pixel
// through a shader and costs as much as drawing a full-screen layer.
} // namespace

struct Renderer::GlFunctions {
    using Plain = void(APIENTRY*)();
    using GenFramebuffers = void(APIENTRY*)(GLsizei, GLuint*);
    using DeleteFramebuffers = void(APIENTRY*)(GLsizei, const GLuint*);
    using BindFramebuffer = void(APIENTRY*)(GLenum, GLuint);
    using FramebufferTexture2D = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
    using CheckFramebufferStatus = GLenum(APIENTRY*)(GLenum);
    using BlitFramebuffer = void(APIENTRY*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint,
                                            GLbitfield, GLenum);
    using GetIntegerv = void(APIENTRY*)(GLenum, GLint*);
    using IsEnabled = GLboolean(APIENTRY*)(GLenum);
    using Toggle = void(APIENTRY*)(GLenum);

    Plain flush = nullptr;
    Plain finish = nullptr;
    GenFramebuffers genFramebuffers = nullptr;
    DeleteFramebuffers deleteFramebuffers = nullptr;
    BindFramebuffer bindFramebuffer = nullptr;
    FramebufferTexture2D framebufferTexture2D = nullptr;
    CheckFramebufferStatus checkFramebufferStatus = nullptr;
    BlitFramebuffer blitFramebuffer = nullptr;
    GetIntegerv getIntegerv = nullptr;
    IsEnabled isEnabled = nullptr;
    Toggle enable = nullptr;
    Toggle disable = nullptr;

    template <typename F> static void load(F& function, const char* name) {
        function = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    }
    bool canCopy() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && framebufferTexture2D &&
               checkFramebufferStatus && blitFramebuffer && getIntegerv && isEnabled && enable && disable;
    }
    // Looked up for each renderer: the library is loaded anew with a new window.
    GlFunctions() {
        load(flush, "glFlush");
        load(finish, "glFinish");
        load(genFramebuffers, "glGenFramebuffers");
        load(deleteFramebuffers, "glDeleteFramebuffers");
        load(bindFramebuffer, "glBindFramebuffer");
        load(framebufferTexture2D, "glFramebufferTexture2D");
        load(checkFramebufferStatus, "glCheckFramebufferStatus");
        load(blitFramebuffer, "glBlitFramebuffer");
        load(getIntegerv, "glGetIntegerv");
        load(isEnabled, "glIsEnabled");
        load(enable, "glEnable");
        load(disable, "glDisable");
    }
};

namespace {
bool isOpenGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "opengl") == 0;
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
        vertices_[i] = SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{points[i].uv.x, points[i].uv.y}};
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
    if (empty(bounds)) {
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

void Renderer::beginFrame(Color4B clearColour) {
    recording_ = true;
    clearColour_ = clearColour;
    commands_.clear();
    frameVertices_.clear();
    frameIndices_.clear();
    clips_.clear();
    scratchUsed_ = 0;
}

void Renderer::releaseKeptFramebuffer() {
    if (keptFramebuffer_ != 0) {
        const auto name = static_cast<GLuint>(keptFramebuffer_);
        gl_->deleteFramebuffers(1, &name);
        keptFramebuffer_ = 0;
    }
}

void Renderer::attachKeptFramebuffer() {
    const GlFunctions* gl = gl_.get();
    if (!gl || !gl->canCopy() || !kept_) {
        return;
    }
    // The texture's name, as SDL binds it.
    GLint previousRead = 0;
    gl->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    if (SDL_GL_BindTexture(kept_, nullptr, nullptr) != 0) {
        return;
    }
    GLint texture = 0;
    GLenum textureTarget = GL_TEXTURE_2D;
    gl->getIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    if (texture == 0) {
        textureTarget = GL_TEXTURE_RECTANGLE_ARB;
        gl->getIntegerv(GL_TEXTURE_BINDING_RECTANGLE_ARB, &texture);
    }
    SDL_GL_UnbindTexture(kept_);
    if (texture == 0) {
        return;
    }
    GLuint framebuffer = 0;
    gl->genFramebuffers(1, &framebuffer);
    gl->bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    gl->framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, textureTarget,
                             static_cast<GLuint>(texture), 0);
    const bool complete = gl->checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    if (complete) {
        keptFramebuffer_ = framebuffer;
    } else {
        gl->deleteFramebuffers(1, &framebuffer);
    }
}

bool Renderer::copyKeptByBlit() {
    const GlFunctions* gl = gl_.get();
    if (!gl || keptFramebuffer_ == 0) {
        return false;
    }
    // Everything queued lands in the kept frame first; then the rows are copied as they lie, as
    // the kept frame is drawn in the window's orientation.
    SDL_RenderFlush(renderer_);
    GLint previousRead = 0, previousDraw = 0;
    gl->getIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    gl->getIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDraw);
    const bool scissor = gl->isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    if (scissor) {
        gl->disable(GL_SCISSOR_TEST);
    }
    gl->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(keptFramebuffer_));
    gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl->blitFramebuffer(0, 0, keptWidth_, keptHeight_, 0, 0, keptWidth_, keptHeight_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl->bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousRead));
    gl->bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDraw));
    if (scissor) {
        gl->enable(GL_SCISSOR_TEST);
    }
    return true;
}

bool Renderer::keepFrame(int32_t width, int32_t height) {
    if (kept_ && keptWidth_ == width && keptHeight_ == height) {
        return true;
    }
    releaseKeptFramebuffer();
    if (kept_) {
        SDL_DestroyTexture(kept_);
    }
    keptValid_ = false;
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    keptWidth_ = width;
    keptHeight_ = height;
    if (kept_) {
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
        attachKeptFramebuffer();
    }
    return kept_ != nullptr;
}

void Renderer::damageChanges(std::vector<SDL_Rect>& damage) const {
    // The draws both frames share, in the same order, paint the same pixels; every other draw,
    // new or gone, marks its bounds to be drawn again. Matching keeps to the order of both, so
    // that what stays also stays above and below the same draws.
    size_t i = 0, j = 0;
    const size_t before = drawn_.size(), now = commands_.size();
    while (i < before && j < now) {
        if (drawn_[i].key == commands_[j].key) {
            ++i;
            ++j;
            continue;
        }
        size_t gone = 0, added = 0;
        for (size_t k = 1; k < MatchWindow && !gone && i + k < before; ++k) {
            if (drawn_[i + k].key == commands_[j].key) {
                gone = k;
            }
        }
        for (size_t k = 1; k < MatchWindow && !added && j + k < now; ++k) {
            if (commands_[j + k].key == drawn_[i].key) {
                added = k;
            }
        }
        if (gone && (!added || gone <= added)) {
            for (size_t k = 0; k < gone; ++k) {
                addDamage(damage, drawn_[i + k].bounds);
            }
            i += gone;
        } else if (added) {
            for (size_t k = 0; k < added; ++k) {
                addDamage(damage, commands_[j + k].bounds);
            }
            j += added;
        } else {
            addDamage(damage, drawn_[i++].bounds);
            addDamage(damage, commands_[j++].bounds);
        }
    }
    for (; i < before; ++i) {
        addDamage(damage, drawn_[i].bounds);
    }
    for (; j < now; ++j) {
        addDamage(damage, commands_[j].bounds);
    }
}

void Renderer::dropCovered() {
    // A draw that lies wholly under an opaque one drawn later cannot show: it is neither drawn
    // nor can its changes draw a frame. The largest covers above are enough to find the layers
    // under a full-screen picture.
    constexpr size_t Covers = 4;
    std::array<SDL_Rect, Covers> above{};
    size_t kept = commands_.size();
    for (size_t i = commands_.size(); i-- > 0;) {
        const Command& c = commands_[i];
        const bool hidden = std::any_of(above.begin(), above.end(),
                                        [&](const SDL_Rect& cover) { return contains(cover, c.bounds); });
        if (!empty(c.cover)) {
            auto smallest =
                std::min_element(above.begin(), above.end(), [](const SDL_Rect& a, const SDL_Rect& b) {
                    return int64_t{a.w} * a.h < int64_t{b.w} * b.h;
                });
            if (int64_t{c.cover.w} * c.cover.h > int64_t{smallest->w} * smallest->h) {
                *smallest = c.cover;
            }
        }
        if (!hidden) {
            commands_[--kept] = c;
        }
    }
    commands_.erase(commands_.begin(), commands_.begin() + static_cast<std::ptrdiff_t>(kept));
}

void Renderer::setKeptClip(const SDL_Rect& rect) {
    // The kept frame is drawn upside down (see endFrame).
    const SDL_Rect flipped =
        flipKept_ ? SDL_Rect{rect.x, keptHeight_ - rect.y - rect.h, rect.w, rect.h} : rect;
    SDL_RenderSetClipRect(renderer_, &flipped);
}

void Renderer::redraw(const SDL_Rect& area) {
    // Beneath the topmost draw that paints the whole area nothing shows.
    size_t first = commands_.size();
    while (first > 0 && !contains(commands_[first - 1].cover, area)) {
        --first;
    }
    if (first == 0) {
        setKeptClip(area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clearColour_.r, clearColour_.g, clearColour_.b, clearColour_.a);
        SDL_Rect fill = area;
        if (flipKept_) {
            fill.y = keptHeight_ - area.y - area.h;
        }
        SDL_RenderFillRect(renderer_, &fill);
    } else {
        --first;
    }
    for (size_t i = first; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        const SDL_Rect clip = intersection(area, c.clip);
        if (empty(clip) || !SDL_HasIntersection(&c.bounds, &clip)) {
            continue;
        }
        setKeptClip(clip);
        if (c.texture) {
            SDL_SetTextureBlendMode(c.texture, c.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, c.blend);
        }
        SDL_RenderGeometry(renderer_, c.texture, frameVertices_.data() + c.firstVertex,
                           static_cast<int>(c.vertexCount), frameIndices_.data() + c.firstIndex,
                           static_cast<int>(c.indexCount));
        ++figures_.submitted;
    }
}

bool Renderer::endFrame() {
    recording_ = false;
    figures_ = FrameFigures{commands_.size(), 0, 0};
    int32_t width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect whole{0, 0, width, height};
    dropCovered();
    std::vector<SDL_Rect> damage;
    const bool kept = keepFrame(width, height);
    if (!kept || !keptValid_) {
        damage.push_back(whole);
    } else {
        damageChanges(damage);
    }
    drawn_.resize(commands_.size());
    for (size_t i = 0; i < commands_.size(); ++i) {
        drawn_[i] = Drawn{commands_[i].key, commands_[i].bounds};
    }
    if (damage.empty()) {
        return false;
    }
    // Without a kept copy the window is drawn whole, as every frame then must be. The kept copy
    // is drawn upside down and shown flipped back: a target's rows run the other way from the
    // window's, and so the edges that fall on pixel centres land on the same pixels as when
    // drawn straight into the window. It stays the target until it is shown, so that the driver
    // takes the draws as it takes them for the window, when the frame is shown.
    SDL_SetRenderTarget(renderer_, kept ? kept_ : nullptr);
    flipKept_ = kept;
    if (flipKept_) {
        for (SDL_Vertex& v : frameVertices_) {
            v.position.y = static_cast<float>(keptHeight_) - v.position.y;
        }
    }
    for (const SDL_Rect& area : damage) {
        const SDL_Rect inside = intersection(area, whole);
        if (!empty(inside)) {
            redraw(inside);
            figures_.pixels += int64_t{inside.w} * inside.h;
        }
    }
    keptValid_ = kept;
    return true;
}

void Renderer::showKeptFrame() {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!kept_ || !keptValid_) {
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!copyKeptByBlit()) {
        SDL_RenderCopyEx(renderer_, kept_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
    }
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
