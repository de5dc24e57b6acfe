#pragma once
// The one transition: a 1 s cross-fade from the running scene to the next. While it runs it is the
// running scene, draws both scenes and takes no touches.

#include "platform/engine/Scene.h"

namespace engine {

class Transition : public Scene {
public:
    static constexpr float DefaultDuration = 1.0f;

    static Ref<Transition> create(float duration, const Ref<Scene>& next);
    std::string className() const override { return "Transition"; }

    Scene* incoming() const { return incoming_.get(); }
    Scene* outgoing() const { return outgoing_.get(); }
    float progress() const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) override;

    // For the stage: the scene that was running before.
    void setOutgoing(const Ref<Scene>& outgoing, bool cleanupAfter) {
        outgoing_ = outgoing;
        cleanupOutgoing_ = cleanupAfter;
    }

    Transition(float duration, const Ref<Scene>& next)
        : duration_(duration)
        , incoming_(next) {}

    // Ends the fade at once: the old scene leaves and the new one has arrived.
    void finish();

private:
    float duration_;
    float elapsed_ = 0;
    bool finished_ = false;
    bool cleanupOutgoing_ = true;
    Ref<Scene> incoming_;
    Ref<Scene> outgoing_;
};

} // namespace engine
