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

void FiniteAction::step(float dt) {
    elapsed_ += dt;
    float t = duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
    update(t);
}

bool FiniteAction::isDone() const {
    return started_ && elapsed_ >= duration_;
}

InstantAction::InstantAction()
    : FiniteAction(0) {}

void InstantAction::startWithTarget(Node* target) {
    FiniteAction::startWithTarget(target);
    fired_ = false;
}

void InstantAction::update(float) {
    if (!fired_ && target_) {
        fired_ = true;
        fire();
    }
}

} // namespace engine
