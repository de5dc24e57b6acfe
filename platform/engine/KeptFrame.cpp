// The kept frame: a window frame is recorded, compared with the last one, and only what changed
// is drawn again into a kept copy of the window, which is then copied into the window whole.

#include "platform/engine/Renderer.h"
#include "platform/engine/RendererGl.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
// Draws further apart than this in the frame's order are taken as new rather than moved.
constexpr size_t MatchWindow = 48;
// Beyond this many separate areas to draw again, their bounding box is drawn instead.
constexpr size_t MaxDamageAreas = 24;

// Adds an area to draw again, joining those it overlaps.
void addDamage(std::vector<SDL_Rect>& damage, SDL_Rect area) {
    if (isEmpty(area)) {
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

} // namespace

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
        if (!isEmpty(c.cover)) {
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
        if (isEmpty(clip) || !SDL_HasIntersection(&c.bounds, &clip)) {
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
        if (!isEmpty(inside)) {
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

} // namespace engine
