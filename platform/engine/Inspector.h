#pragma once
// What the test driver sees and does: the visible nodes, the widget of a name, typed text, and a
// touch through the real hit test.

#include "platform/engine/Node.h"
#include "platform/engine/Widget.h"

#include <string>
#include <vector>

namespace engine {

// The visible nodes of the running scene, depth-first in drawing order.
std::vector<NodeInfo> visibleTree();
// The topmost visible widget of that name; null when none.
Widget* findVisibleWidget(const std::string& name);
// Taps a point: a touch that begins and ends there.
void tapAt(Vec2 designPoint);
// Drags from one point to another in a few moves.
void dragBetween(Vec2 from, Vec2 to, int32_t moves = 8);
// Types into the focused text field; false when none has focus. "\n" presses Return, "\b"
// deletes backwards.
bool typeText(const std::string& text);
// The JSON array of visibleTree(): class, name, text, picture, box [x, y, w, h], enabled.
std::string visibleTreeJson();

} // namespace engine
