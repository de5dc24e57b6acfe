#pragma once
// A filled rectangle, by default the size of the design space, placed by its corner. Its colour's
// alpha is its opacity; it never dims its children, though a fade from above still reaches them.

#include "platform/engine/Node.h"

namespace engine {

class ColourLayer : public Node {
public:
    static Ref<ColourLayer> create(Color4B colour);
    static Ref<ColourLayer> create(Color4B colour, float width, float height);
    std::string className() const override { return "ColourLayer"; }

    void setColour(Color4B colour);
    Color4B getColour() const;

    void draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) override;
    DrawState stateForChildren(const DrawState& inherited) const override;

    ColourLayer() = default;

protected:
    bool init() override;
};

} // namespace engine
