#pragma once
// The services that the desktop game runs inside itself when no server answers.

#include <cstdint>

namespace app {

// Sets the clock of the services that run inside the game that many seconds apart from the
// system clock; nothing when the game uses services elsewhere.
void setServicesClockOffset(int64_t seconds);

} // namespace app
