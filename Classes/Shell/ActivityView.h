#pragma once
// A dimmed screen with a turning wheel that keeps every touch from what lies beneath while a
// request to a server is under way.

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

class ActivityView : public engine::Node {
public:
    static constexpr int32_t ViewZ = 1000;
    static constexpr float FadeSeconds = 0.3f;

    static engine::Ref<ActivityView> create();
    std::string className() const override { return "ActivityView"; }

    // Over the scene that holds the node, at its middle; nothing when the node is in no scene.
    void show(engine::Node* node);
    void hide();
    static engine::Scene* findScene(engine::Node* node);

protected:
    bool init() override;
};
