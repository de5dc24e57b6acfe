#pragma once
// The one touch: the finger, or the mouse on the desktop. Points are in world (design) points.

#include "platform/engine/Geometry.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 delta() const { return location - previousLocation; }
};

} // namespace engine
