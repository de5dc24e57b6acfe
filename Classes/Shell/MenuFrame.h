#pragma once
// The frame that the main menu and the selection screens share: the menu's background, a logo
// under the header bar, the header and footer bars over everything, and the scrolling row of
// buttons between them.

#include "platform/engine/Node.h"
#include "platform/engine/ScrollView.h"

#include <cstdint>
#include <functional>
#include <string>

namespace MenuFrame {

inline constexpr float RowHeight = 456;
inline constexpr float RowBottom = 140;
inline constexpr float ButtonGap = 15;
inline constexpr float LogoBelowTop = 135;
inline constexpr int32_t BarZ = 90;

// Builds the frame on the screen and answers the row, as wide as the visible area. Without a back
// action the header bar's left button is the social one.
engine::ScrollView* build(engine::Node& screen, const std::string& logo, std::function<void()> back);

} // namespace MenuFrame
