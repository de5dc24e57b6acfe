#pragma once
// A bar with a fill and a knob; dragging reports each change of the whole percentage. Setting the
// percentage from code raises no event. A slider keeps its drag inside scroll views.

#include "platform/engine/Texture.h"
#include "platform/engine/Widget.h"

#include <functional>

namespace engine {

class Slider : public Widget {
public:
    static Ref<Slider> create(const std::string& bar, const std::string& fill, const std::string& knob);
    std::string className() const override { return "Slider"; }

    void setPercent(int32_t percent);
    int32_t getPercent() const { return percent_; }
    void addPercentListener(std::function<void(Slider*, int32_t)> listener) {
        listener_ = std::move(listener);
    }

    bool hitTest(Vec2 world) const override;
    bool allowsTakeover() const override { return false; }
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

    void draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) override;
    void describe(NodeInfo& info) const override;

    Slider() = default;
    std::string barPath_, fillPath_, knobPath_;

protected:
    bool init() override;

private:
    void followTouch(const Touch& touch);
    Vec2 knobCentre() const;

    Ref<Texture> bar_, fill_, knob_;
    int32_t percent_ = 0;
    std::function<void(Slider*, int32_t)> listener_;
};

} // namespace engine
