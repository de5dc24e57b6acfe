/*
 * Shows one texture as a plain quad or, with nine slices on, as a grid of sixteen points cut into
 * nine cells. The setters store state and mark the stage dirty, and draw works out the geometry
 * afresh from that state on each call. With nine slices off, setting a texture also sets the
 * content size; with them on, the node keeps its size, so the mode has to be on before the texture
 * is set for an earlier size to survive.
 */
#include "platform/engine/Picture.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <array>

namespace engine {

Ref<Picture> Picture::create() {
    return make<Picture>();
}

Ref<Picture> Picture::create(const std::string& path) {
    Ref<Picture> picture = make<Picture>();
    picture->setTexture(path);
    return picture;
}

Ref<Picture> Picture::create(const Ref<Texture>& texture) {
    Ref<Picture> picture = make<Picture>();
    picture->setTexture(texture);
    return picture;
}

Ref<Picture> Picture::tryCreate(const std::string& path) {
    Ref<Texture> texture = TextureCache::shared().probe(path);
    if (!texture) {
        return {};
    }
    Ref<Picture> picture = create(texture);
    // setTexture has just stored the path the texture itself reports; the caller's path replaces
    // it, so getPath gives back what was asked for.
    picture->path_ = path;
    return picture;
}

bool Picture::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Picture::setTexture(const std::string& path) {
    path_ = path;
    Ref<Texture> texture = TextureCache::shared().get(path);
    texture_ = texture;
    if (!nineSlice_) {
        setContentSize(texture ? texture->size() : Size{});
    }
    Stage::shared().markDirty();
    return static_cast<bool>(texture);
}

void Picture::setTexture(const Ref<Texture>& texture) {
    texture_ = texture;
    path_ = texture ? texture->path() : std::string();
    if (!nineSlice_) {
        setContentSize(texture ? texture->size() : Size{});
    }
    Stage::shared().markDirty();
}

void Picture::setFlippedX(bool flipped) {
    flipX_ = flipped;
    Stage::shared().markDirty();
}

void Picture::setFlippedY(bool flipped) {
    flipY_ = flipped;
    Stage::shared().markDirty();
}

void Picture::setAdditiveBlending(bool additive) {
    additive_ = additive;
    Stage::shared().markDirty();
}

void Picture::setNineSlice(bool on) {
    nineSlice_ = on;
    Stage::shared().markDirty();
}

void Picture::setInsets(float left, float right, float bottom, float top) {
    // Nothing clears this flag, so the given widths also apply to textures set later, in place of
    // the thirds.
    customInsets_ = true;
    insetLeft_ = left;
    insetRight_ = right;
    insetBottom_ = bottom;
    insetTop_ = top;
    Stage::shared().markDirty();
}

void Picture::draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) {
    if (!texture_) {
        return;
    }
    const Size size = getContentSize();
    const Tint tint{state.red, state.green, state.blue, state.opacity};
    // Additive wins over the render target test. A texture that was drawn into holds colour
    // already scaled by its alpha, which normal blending would apply a second time.
    const Blend blend = additive_                    ? Blend::Additive
                        : texture_->isRenderTarget() ? Blend::Premultiplied
                                                     : Blend::Normal;
    if (!nineSlice_) {
        renderer.drawQuad(texture_.get(), nodeToWorld, Rect{Vec2{}, size}, Rect{0, 0, 1, 1}, tint, blend,
                          flipX_, flipY_);
        return;
    }
    const Size tex = texture_->size();
    float l = customInsets_ ? insetLeft_ : tex.width / 3, r = customInsets_ ? insetRight_ : tex.width / 3;
    float b = customInsets_ ? insetBottom_ : tex.height / 3, t = customInsets_ ? insetTop_ : tex.height / 3;
    // Corners never grow past half the node.
    float sx = (l + r) > size.width && l + r > 0 ? size.width / (l + r) : 1;
    float sy = (b + t) > size.height && b + t > 0 ? size.height / (b + t) : 1;
    // Insets of 30 and 30 on a node 40 wide give sx = 40 / 60, so xs is 0, 20, 20, 40 and the
    // middle column has no width. The texture coordinates below use the unscaled insets, so a
    // shrunken corner still shows all of its art.
    const std::array<float, 4> xs{0, l * sx, size.width - r * sx, size.width};
    const std::array<float, 4> ys{0, b * sy, size.height - t * sy, size.height};
    const std::array<float, 4> us{0, l / tex.width, 1 - r / tex.width, 1};
    // Texture v runs down from the top.
    const std::array<float, 4> vs{1, 1 - b / tex.height, t / tex.height, 0};
    std::array<Renderer::Point, 16> points;
    for (size_t j = 0; j < 4; ++j) {
        for (size_t i = 0; i < 4; ++i) {
            float u = flipX_ ? 1 - us[i] : us[i];
            float v = flipY_ ? 1 - vs[j] : vs[j];
            points[j * 4 + i] = Renderer::Point{{xs[i], ys[j]}, {u, v}};
        }
    }
    std::array<int, 54> indices;
    size_t n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i;
            // Points lie four to a row, so a + 4 is the point above a. Cell 0 gives triangles 0,
            // 1, 5 and 0, 5, 4; nine cells of six fill the 54 indices.
            for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) {
                indices[n++] = k;
            }
        }
    }
    renderer.drawTriangles(texture_.get(), nodeToWorld, points, indices, tint, blend);
}

void Picture::describe(NodeInfo& info) const {
    info.picture = path_;
}

} // namespace engine
