/*
 * Moves node properties from a start value to an end value as a fraction t runs from 0 to 1. Where
 * an action has a start value, startWithTarget reads it from the node, so that call must come
 * before update. The update methods compute from that stored start and not from the last step, so
 * rounding does not add up and a skipped step does no harm.
 */
#include "platform/engine/IntervalActions.h"

#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Progress.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Returns the end value itself from t = 1 on, as the sum could miss it by a rounding error. A t
// below 0 is not held back and runs past the start.
float lerp(float from, float to, float t) {
    return t >= 1.0f ? to : from + (to - from) * t;
}
Vec2 lerp(Vec2 from, Vec2 to, float t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}
} // namespace

Ref<MoveTo> MoveTo::create(float duration, Vec2 to) {
    return makeRef<MoveTo>(duration, to);
}

void MoveTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) {
        target_->setPosition(lerp(from_, to_, t));
    }
}

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return makeRef<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    from_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        // Moving by (20, 0) from (10, 0) gives (20, 0) at t = 0.5. A position set by other code
        // while this runs is overwritten at the next update.
        target_->setPosition(lerp(from_, from_ + delta_, t));
    }
}

Ref<ScaleTo> ScaleTo::create(float duration, float scale) {
    return makeRef<ScaleTo>(duration, scale, scale);
}

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) {
        target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }
}

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    return makeRef<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    from_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        target_->setRotation(lerp(from_, from_ + by_, t));
    }
}

Ref<SkewTo> SkewTo::create(float duration, float skewX, float skewY) {
    return makeRef<SkewTo>(duration, skewX, skewY);
}

void SkewTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    fromX_ = target->getSkewX();
    fromY_ = target->getSkewY();
}

void SkewTo::update(float t) {
    if (target_) {
        target_->setSkewX(lerp(fromX_, toX_, t));
        target_->setSkewY(lerp(fromY_, toY_, t));
    }
}

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return makeRef<FadeTo>(duration, opacity);
}
Ref<FadeIn> FadeIn::create(float duration) {
    return makeRef<FadeIn>(duration);
}
Ref<FadeOut> FadeOut::create(float duration) {
    return makeRef<FadeOut>(duration);
}

void FadeTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_) {
        // The clamp keeps the value within a byte before the cast. Fading from 255 to 0 gives
        // 127.5 at t = 0.5, which rounds to 128.
        float value = std::clamp(lerp(from_, static_cast<float>(to_), t), 0.0f, 255.0f);
        target_->setOpacity(t >= 1.0f ? to_ : static_cast<uint8_t>(std::lround(value)));
    }
}

Ref<ProgressTo> ProgressTo::create(float duration, float percent) {
    return makeRef<ProgressTo>(duration, percent);
}

void ProgressTo::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    auto* progress = dynamic_cast<Progress*>(target);
    // A node that is not a Progress starts from 0 and is left alone by update.
    from_ = progress ? progress->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (auto* progress = dynamic_cast<Progress*>(target_)) {
        progress->setPercentage(lerp(from_, to_, t));
    }
}

Ref<DelayTime> DelayTime::create(float duration) {
    return makeRef<DelayTime>(duration);
}

Ref<Animation> Animation::create(std::vector<Ref<Texture>> frames, float delayPerFrame) {
    auto animation = makeRef<Animation>();
    // Null frames go before the count is used, so they take no time in duration().
    std::erase(frames, nullptr);
    animation->frames_ = std::move(frames);
    animation->delay_ = std::max(0.0f, delayPerFrame);
    return animation;
}

Ref<Animate> Animate::create(const Ref<Animation>& animation) {
    return makeRef<Animate>(animation);
}

// The duration is worked out from the parameter, as the base is built before animation_. It is
// fixed from here on.
Animate::Animate(const Ref<Animation>& animation)
    : FiniteAction(animation ? animation->duration() : 0)
    , animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    // No frame has index -1, so the first update after a start sets the texture.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* picture = dynamic_cast<Picture*>(target_);
    if (!picture || !animation_ || animation_->frames().empty()) {
        return;
    }
    const auto count = static_cast<int32_t>(animation_->frames().size());
    // With 4 frames, t = 0.5 shows index 2; t = 1 gives 4, which the clamp brings back to the last
    // index, 3.
    int32_t index = std::clamp(static_cast<int32_t>(std::floor(t * static_cast<float>(count))), 0, count - 1);
    if (index != shown_) {
        shown_ = index;
        picture->setTexture(animation_->frames()[static_cast<size_t>(index)]);
    }
}

} // namespace engine
