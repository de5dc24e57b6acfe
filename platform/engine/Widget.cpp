/*
 * Supplies the hit test and the default touch answers that widgets inherit or override.
 */
#include "platform/engine/Widget.h"

#include "platform/engine/Stage.h"

namespace engine {

bool Widget::init() {
    return Node::init();
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    Stage::shared().markDirty(); // a disabled widget looks different
}

bool Widget::isReachableAt(Vec2 world) const {
    if (!isVisibleInTree()) {
        return false;
    }
    // Starts at the parent, so a widget that clips its children is not limited by its own clip
    // here.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (auto* clip = dynamic_cast<const ClippingNode*>(p); clip && clip->clipsChildren()) {
            if (!clip->clipContains(world)) {
                return false;
            }
        }
    }
    return true;
}

bool Widget::hitTest(Vec2 world) const {
    // Tested in the node's own space, where its rectangle starts at the origin whatever its place
    // in the world.
    Vec2 local = convertToNodeSpace(world);
    return Rect{Vec2{}, getContentSize()}.contains(local) && isReachableAt(world);
}

// Claims by default, so with swallowing on, a plain widget blocks what lies beneath it.
bool Widget::touchBegan(const Touch&) {
    return true;
}
void Widget::touchMoved(const Touch&) {}
void Widget::touchEnded(const Touch&) {}
void Widget::touchCancelled(const Touch&) {}

void Widget::describe(NodeInfo& info) const {
    info.enabled = enabled_;
}

} // namespace engine
