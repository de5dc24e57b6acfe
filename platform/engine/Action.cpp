/*
 * Turns elapsed time into the fraction passed to update(), with instant actions as the
 * zero-duration case that fires once per start.
 */
#include "platform/engine/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

FiniteAction::FiniteAction(float duration)
    : duration_(std::max(0.0f, duration)) {}

void FiniteAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

namespace {
// Step sums within a microsecond of the end count as the end.
constexpr double EndTolerance = 1e-6;
} // namespace

void FiniteAction::step(float dt) {
    elapsed_ += dt;
    // A zero duration would divide by zero, so it counts as t = 1; with a duration of 2, 0.5
    // elapsed gives 0.25.
    double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    update(elapsed_ + EndTolerance >= duration_ ? 1.0f : static_cast<float>(std::min(1.0, t)));
}

bool FiniteAction::isDone() const {
    return started_ && elapsed_ + EndTolerance >= duration_;
}

InstantAction::InstantAction()
    : FiniteAction(0) {}

void InstantAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    fired_ = false;
}

void InstantAction::update(float) {
    // stop() clears the target, so an action stopped before its first update does not fire.
    if (!fired_ && target_) {
        fired_ = true;
        fire();
    }
}

} // namespace engine
