#pragma once
// The base of nodes that take touches themselves: buttons, sliders, scroll and page views, text
// fields. A widget is hit when the point lies inside its rectangle and inside every clipping
// ancestor, and it and all its ancestors are visible; opacity and a plain parent's bounds do not
// matter. A disabled widget neither reacts nor swallows.

#include "platform/engine/Node.h"
#include "platform/engine/Touch.h"

namespace engine {

class Widget : public Node {
public:
    std::string className() const override { return "Widget"; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool swallowsTouches() const { return swallow_; }

    // The hit test of the touch dispatch, for a point in world points.
    virtual bool hitTest(Vec2 world) const;
    // Whether the node and every ancestor are visible and the point is inside every clip above.
    bool isReachableAt(Vec2 world) const;

    // The touch phases; began answers whether the widget claims the touch.
    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);

    // Scroll and page views take over a drag begun on a widget inside them; a slider keeps its
    // drag by answering false.
    virtual bool allowsTakeover() const { return true; }
    // A scroll or page view watching a drag that began on a widget inside it: it answers true
    // when it takes the touch over (the widget is then cancelled).
    virtual bool interceptsDrags() const { return false; }
    virtual void interceptBegan(const Touch&) {}
    virtual bool interceptMoved(const Touch&) { return false; }

    void describe(NodeInfo& info) const override;

protected:
    Widget() = default;
    bool init() override;

private:
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool swallow_ = true;
};

// A node that clips its children to its rectangle (clips, scroll and page views); hit tests of
// widgets below must also fall inside it.
class ClippingNode {
public:
    virtual ~ClippingNode() = default;
    virtual bool clipsChildren() const = 0;
    // Whether a world point lies inside the clipped area.
    virtual bool clipContains(Vec2 world) const = 0;
};

} // namespace engine
