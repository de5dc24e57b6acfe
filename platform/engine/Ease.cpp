/*
 * Plays another action over the same duration but at a changing pace, by passing each time
 * fraction through a curve before handing it on. Starting and stopping are forwarded to that
 * action; a null one gives a zero duration and no effect.
 */
#include "platform/engine/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float BackOvershoot = 1.70158f;
constexpr float Pi = std::numbers::pi_v<float>;
} // namespace

float ease(Easing easing, float t) {
    switch (easing) {
    case Easing::SineIn:
        return 1.0f - std::cos(t * Pi / 2);
    case Easing::SineOut:
        return std::sin(t * Pi / 2);
    case Easing::SineInOut:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Easing::BackIn:
        // Dips below zero first: t = 0.5 gives about -0.088, so a movement backs up before it
        // advances.
        return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
    case Easing::BackOut: {
        float u = t - 1;
        return u * u * ((BackOvershoot + 1) * u + BackOvershoot) + 1;
    }
    // Two mirrored halves meet at 0.5: t = 0.25 gives 0.03125 and t = 0.75 gives 0.96875.
    case Easing::QuarticInOut: {
        float u = t * 2;
        if (u < 1) {
            return 0.5f * u * u * u * u;
        }
        u -= 2;
        return -0.5f * (u * u * u * u - 2);
    }
    }
    return t;
}

Ref<Ease> Ease::create(Easing easing, const Ref<FiniteAction>& action) {
    return makeRef<Ease>(easing, action);
}

Ease::Ease(Easing easing, const Ref<FiniteAction>& action)
    : FiniteAction(action ? action->getDuration() : 0)
    , easing_(easing)
    , action_(action) {}

void Ease::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    if (action_) {
        action_->startWithTarget(target);
    }
}

void Ease::stop() {
    if (action_) {
        action_->stop();
    }
    FiniteAction::stop();
}

void Ease::update(float t) {
    if (action_ && target_) {
        // The end is exact whatever the curve's rounding.
        action_->update(t >= 1.0f ? 1.0f : ease(easing_, t));
    }
}

} // namespace engine
