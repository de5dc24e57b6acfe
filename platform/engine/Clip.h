#pragma once
// Confines its children to its rectangle or to the circle inscribed in it, and is itself
// invisible. Clips nest and follow their ancestors, and their shape may change every frame.

#include "platform/engine/Node.h"
#include "platform/engine/Widget.h"

namespace engine {

enum class ClipShape { Rectangle, Circle };

class Clip : public Node, public ClippingNode {
public:
    static Ref<Clip> create(Size size, ClipShape shape = ClipShape::Rectangle);
    static Ref<Clip> createCircle(float radius);
    std::string className() const override { return "Clip"; }

    void setShape(ClipShape shape);
    ClipShape getShape() const { return shape_; }

    bool clipsChildren() const override { return true; }
    bool clipContains(Vec2 world) const override;
    void visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) override;

    Clip() = default;

private:
    ClipShape shape_ = ClipShape::Rectangle;
};

} // namespace engine
