#pragma once
// A touch listener bound to a node. It hears every touch that reaches its place in the drawing
// order, visible or not, and does its own hit test: answering true in onBegan claims the touch,
// after which it gets the moves and the end (or cancel) even if its node is hidden meanwhile.
// A swallowing listener that claims stops the touch there; otherwise it passes on.

#include "platform/engine/Ref.h"
#include "platform/engine/Touch.h"

#include <functional>

namespace engine {

class TouchListener : public Object {
public:
    static Ref<TouchListener> create();

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    // Unset, a cancel goes to onEnded.
    std::function<void(const Touch&)> onCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool swallowsTouches() const { return swallow_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool swallow_ = false;
    bool enabled_ = true;
};

} // namespace engine
