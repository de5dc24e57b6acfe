/*
 * Fills a rectangle with one colour, kept as the node's own colour and opacity, so the usual node
 * setters change it too. Drawing takes its tint from the state handed in, while children get a
 * fresh state without the layer's colour.
 */
#include "platform/engine/ColourLayer.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"

namespace engine {

Ref<ColourLayer> ColourLayer::create(Color4B colour) {
    return create(colour, Stage::DesignSize.width, Stage::DesignSize.height);
}

Ref<ColourLayer> ColourLayer::create(Color4B colour, float width, float height) {
    Ref<ColourLayer> layer = make<ColourLayer>();
    layer->setContentSize(Size{width, height});
    layer->setColour(colour);
    return layer;
}

bool ColourLayer::init() {
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void ColourLayer::setColour(Color4B colour) {
    setColor(Color3B{colour.r, colour.g, colour.b});
    setOpacity(colour.a);
}

Color4B ColourLayer::getColour() const {
    Color3B c = getColor();
    return Color4B{c.r, c.g, c.b, getOpacity()};
}

void ColourLayer::draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) {
    // No texture is passed, so the tint alone colours the quad.
    renderer.drawQuad(nullptr, nodeToWorld, Rect{Vec2{}, getContentSize()}, Rect{0, 0, 1, 1},
                      Tint{state.red, state.green, state.blue, state.opacity});
}

DrawState ColourLayer::stateForChildren(const DrawState& inherited) const {
    // A dimming layer passes on what reached it, never its own translucency or colour.
    DrawState s;
    // With cascading on, an inherited opacity of 0.5 reaches the children as 0.5 whatever the
    // layer's alpha; with it off they start from the default state.
    if (isCascadeOpacityEnabled()) {
        s.opacity = inherited.opacity;
    }
    return s;
}

} // namespace engine
