/*
 * Limits what its children draw to a rectangle or an inscribed ellipse, and tests points against
 * the same shape. A rectangle only needs the renderer's clip stack around the children. An ellipse
 * has the children drawn into a scratch texture, which is then painted through a fan of triangles.
 * Both paths visit the children in the same two passes.
 */
#include "platform/engine/Clip.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {
// Segments of the circle's triangle fan.
constexpr int CircleSegments = 48;
// The number of ellipse clips being drawn at the moment, shared by every clip. It is passed on
// with the request for a scratch target, so a clip inside another asks for a different one from
// the one still being filled.
int depth = 0;
} // namespace

Ref<Clip> Clip::create(Size size, ClipShape shape) {
    Ref<Clip> clip = make<Clip>();
    clip->setContentSize(size);
    clip->shape_ = shape;
    return clip;
}

Ref<Clip> Clip::createCircle(float radius) {
    return create(Size{radius * 2, radius * 2}, ClipShape::Circle);
}

void Clip::setShape(ClipShape shape) {
    shape_ = shape;
    Stage::shared().markDirty();
}

bool Clip::clipContains(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    Size size = getContentSize();
    if (shape_ == ClipShape::Rectangle) {
        return Rect{Vec2{}, size}.contains(local);
    }
    // The ellipse inscribed in the node, a circle when square.
    float rx = size.width / 2, ry = size.height / 2;
    // An empty node contains no point, and returning here also avoids dividing by zero.
    if (rx <= 0 || ry <= 0) {
        return false;
    }
    // Offsets are measured in radii. In a 100 by 50 node the point (90, 45) gives 0.8 and 0.8, a
    // sum of 1.28, so it is outside; (100, 25) gives exactly 1 and is inside.
    float dx = (local.x - rx) / rx, dy = (local.y - ry) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

void Clip::visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) {
    if (!isVisible()) {
        return;
    }
    Ref<Clip> keep(this);
    const Transform world = parentToWorld * getNodeToParentTransform();
    const DrawState forChildren = stateForChildren(inherited);
    const Size size = getContentSize();
    if (shape_ == ClipShape::Rectangle) {
        renderer.pushClip(world, Rect{Vec2{}, size});
        visitChildren(renderer, world, forChildren, true);
        visitChildren(renderer, world, forChildren, false);
        renderer.popClip();
        return;
    }
    // A circle: the children are drawn into a scratch target over the clip's pixel box, which is
    // then drawn as a textured triangle fan.
    const Transform toPixels = renderer.designToPixels() * world;
    Rect box = toPixels.apply(Rect{Vec2{}, size});
    SDL_Rect clip = renderer.currentClip();
    // The box is rounded outwards to keep partly covered edge pixels: 10.3 to 20.2 gives x0 = 10
    // and w = 11.
    int x0 = static_cast<int>(std::floor(box.minX())), y0 = static_cast<int>(std::floor(box.minY()));
    int w = static_cast<int>(std::ceil(box.maxX())) - x0, h = static_cast<int>(std::ceil(box.maxY())) - y0;
    if (w <= 0 || h <= 0 || clip.w <= 0 || clip.h <= 0) {
        return;
    }
    SDL_Texture* scratch = renderer.scratchTarget(w, h, depth);
    if (!scratch) {
        return;
    }
    int tw = 0, th = 0;
    // Texture coordinates divide by the texture's real size, so it is asked for and not assumed to
    // be w by h.
    SDL_QueryTexture(scratch, nullptr, nullptr, &tw, &th);
    const float alpha = renderer.globalAlpha();
    ++depth;
    auto previous = renderer.beginTarget(
        scratch,
        Transform::translation(static_cast<float>(-x0), static_cast<float>(-y0)) * renderer.designToPixels());
    // The alpha was read before the switch of target and is set again here, so the children draw
    // with the same value.
    renderer.setGlobalAlpha(alpha);
    renderer.clear(Color4B{0, 0, 0, 0});
    visitChildren(renderer, world, forChildren, true);
    visitChildren(renderer, world, forChildren, false);
    renderer.endTarget(std::move(previous));
    --depth;

    const float rx = size.width / 2, ry = size.height / 2;
    // One pixel position yields both the place on screen and the texture coordinate, so the
    // scratch picture lands exactly where its children belong.
    auto vertex = [&](Vec2 local) {
        Vec2 p = toPixels.apply(local);
        return SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{255, 255, 255, 255},
                          SDL_FPoint{(p.x - static_cast<float>(x0)) / static_cast<float>(tw),
                                     (p.y - static_cast<float>(y0)) / static_cast<float>(th)}};
    };
    std::vector<SDL_Vertex> vertices{vertex({rx, ry})};
    std::vector<int> indices;
    // Vertex 0 is the centre and k = 0 to 48 adds 49 rim points, the last on top of the first to
    // close the ellipse. From k = 1 each step adds the triangle 0, k, k + 1.
    for (int k = 0; k <= CircleSegments; ++k) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / CircleSegments;
        vertices.push_back(vertex({rx + rx * std::cos(a), ry + ry * std::sin(a)}));
        if (k > 0) {
            indices.insert(indices.end(), {0, k, k + 1});
        }
    }
    // Drawing into the cleared target left colours multiplied by their alpha.
    renderer.drawPixelTriangles(scratch, vertices, indices, premultipliedBlend());
}

} // namespace engine
