#pragma once
// Where no window can be opened (a host without a display), the game draws into memory instead:
// SDL's offscreen driver with software OpenGL gives the same pixels as a window.

namespace engine {

// Chooses the offscreen driver, with software OpenGL, when no other one starts; nothing when a
// driver is named already or another one works. True when the offscreen driver was chosen.
bool drawOffscreenWithoutDisplay();

} // namespace engine
