#pragma once
// The two-step button handling that every screen shares: on touch-down the tap sound and a grey
// tint, on release white again and the screen's action, on cancel white again and nothing else.

#include "platform/engine/Button.h"

#include <functional>

inline constexpr engine::Color3B kPressedTint{178, 178, 178};
inline constexpr char kTapSound[] = "music/SlotsSound/TapBt";

void handleButtonTouch(engine::Button* button, engine::ButtonEvent event,
                       const std::function<void(engine::Button*)>& action);
