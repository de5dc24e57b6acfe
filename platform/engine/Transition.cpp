/*
 * Keeps two scenes going for the length of a fade. Entering starts the incoming scene and a
 * scheduled tick that adds up time; once the duration is reached, finish() retires the outgoing
 * scene and reports to the stage. Drawing paints the outgoing scene as it is and lays the incoming
 * one over it with rising alpha.
 */
#include "platform/engine/Transition.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"

#include <algorithm>

namespace engine {

Ref<Transition> Transition::create(float duration, const Ref<Scene>& next) {
    if (!next) {
        return {};
    }
    return make<Transition>(duration, next);
}

float Transition::progress() const {
    // A duration of zero counts as complete, which also avoids the division.
    return duration_ > 0 ? std::min(1.0f, elapsed_ / duration_) : 1.0f;
}

void Transition::onEnter() {
    Scene::onEnter();
    // The incoming scene is entered at once so that it moves while it fades in.
    if (incoming_ && !incoming_->isRunning()) {
        incoming_->onEnter();
    }
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            Stage::shared().markDirty();
            if (elapsed_ >= duration_) {
                finish();
            }
        },
        0, "transition");
}

void Transition::finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    unschedule("transition");
    // Holds the transition until this method returns, as the stage may let go of it in
    // transitionFinished.
    Ref<Transition> keep(this);
    if (outgoing_ && outgoing_->isRunning()) {
        outgoing_->onExit();
    }
    if (outgoing_ && cleanupOutgoing_) {
        outgoing_->cleanup();
    }
    outgoing_ = nullptr;
    Stage::shared().transitionFinished(this);
}

void Transition::onExit() {
    Scene::onExit();
}

void Transition::cleanup() {
    Scene::cleanup();
    outgoing_ = nullptr;
}

void Transition::visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) {
    float alpha = renderer.globalAlpha();
    if (outgoing_) {
        outgoing_->visit(renderer, parentToWorld, inherited);
    }
    if (incoming_) {
        // Scales the alpha already in force, which is put back afterwards for whatever draws next.
        renderer.setGlobalAlpha(alpha * progress());
        incoming_->visit(renderer, parentToWorld, inherited);
        renderer.setGlobalAlpha(alpha);
    }
}

} // namespace engine
