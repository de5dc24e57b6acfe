/*
 * Draws the part of a texture that a percentage uncovers, as a cropped quad for the two straight
 * kinds and as a triangle fan for the two radial ones. The setters store the kind and the clamped
 * percentage, and draw derives the shape from them on each call. Positions and texture coordinates
 * are cut together, so the picture is uncovered in place and never squeezed.
 */
#include "platform/engine/Progress.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

Ref<Progress> Progress::create(const std::string& picturePath, ProgressKind kind) {
    Ref<Progress> progress = make<Progress>();
    progress->kind_ = kind;
    progress->setPicture(picturePath);
    return progress;
}

bool Progress::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Progress::setPicture(const std::string& path) {
    path_ = path;
    texture_ = TextureCache::shared().get(path);
    setContentSize(texture_ ? texture_->size() : Size{});
    return static_cast<bool>(texture_);
}

void Progress::setPercentage(float percent) {
    // The level panel sets its fill twice a second: the same fill draws no new frame.
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    // The clamped value is compared, so 120 after 100 also counts as no change.
    if (clamped == percent_) {
        return;
    }
    percent_ = clamped;
    Stage::shared().markDirty();
}

void Progress::setKind(ProgressKind kind) {
    kind_ = kind;
    Stage::shared().markDirty();
}

void Progress::draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) {
    if (!texture_ || percent_ <= 0) {
        return;
    }
    const float p = percent_ / 100.0f;
    const Size size = getContentSize();
    const Tint tint{state.red, state.green, state.blue, state.opacity};
    switch (kind_) {
    case ProgressKind::Rightwards:
        renderer.drawQuad(texture_.get(), nodeToWorld, Rect{0, 0, size.width * p, size.height},
                          Rect{0, 0, p, 1}, tint);
        return;
    // Texture v runs downwards, so the lower part of the picture ends at v = 1: at 30 % the quad
    // takes v from 0.7 to 1.
    case ProgressKind::Upwards:
        renderer.drawQuad(texture_.get(), nodeToWorld, Rect{0, 0, size.width, size.height * p},
                          Rect{0, 1 - p, 1, p}, tint);
        return;
    case ProgressKind::RadialClockwise:
    case ProgressKind::RadialAnticlockwise:
        break;
    }
    // A fan from the centre, clockwise (or mirrored) from twelve o'clock, through the corners it
    // passes.
    const float pi = std::numbers::pi_v<float>;
    const float sweep = p * 2 * pi;
    const float hw = size.width / 2, hh = size.height / 2;
    // Angle from twelve o'clock to the top right corner; the other three follow by symmetry. A 200
    // by 100 picture has corners at about 63, 117, 243 and 297 degrees, so 25 % sweeps 90 degrees
    // through the angles 0, 63 and 90.
    const float corner = std::atan2(hw, hh);
    std::vector<float> angles{0};
    for (float a : {corner, pi - corner, pi + corner, 2 * pi - corner}) {
        if (a < sweep) {
            angles.push_back(a);
        }
    }
    angles.push_back(sweep);
    const float mirror = kind_ == ProgressKind::RadialClockwise ? 1.0f : -1.0f;
    auto point = [&](float a) {
        Vec2 d{mirror * std::sin(a), std::cos(a)};
        // The ray meets a side edge at distance tx and the top or bottom edge at ty; the nearer
        // one is the outline. A ray almost parallel to an edge gets a huge distance instead of a
        // division by zero.
        float tx = std::abs(d.x) > 1e-6f ? hw / std::abs(d.x) : 1e9f;
        float ty = std::abs(d.y) > 1e-6f ? hh / std::abs(d.y) : 1e9f;
        float t = std::min(tx, ty);
        Vec2 at{hw + d.x * t, hh + d.y * t};
        return Renderer::Point{at, {at.x / size.width, 1 - at.y / size.height}};
    };
    std::vector<Renderer::Point> points{Renderer::Point{{hw, hh}, {0.5f, 0.5f}}};
    for (float a : angles) {
        points.push_back(point(a));
    }
    std::vector<int> indices;
    // Point 0 is the centre, and each neighbouring pair on the outline closes one triangle with
    // it. At 100 % the six angles give five triangles.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    renderer.drawTriangles(texture_.get(), nodeToWorld, points, indices, tint);
}

void Progress::describe(NodeInfo& info) const {
    info.picture = path_;
}

} // namespace engine
