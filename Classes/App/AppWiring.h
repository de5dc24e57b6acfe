#pragma once
// Fills in the seams through which the lower folders reach up: the profile's hand-over to the
// cloud save, the shell's scene builders and services, the host answers.

#include "platform/desktop/GameEntry.h"

#include <cstdint>
#include <string>

namespace app {

// Connects the game's parts for these options and starts the local services when needed; false
// with the reason in `error`.
bool wireGame(const desktop::GameOptions& options, std::string& error);

// Sets the clock of the services that run inside the game that many seconds apart from the
// system clock; nothing when the game uses services elsewhere.
void setServicesClockOffset(int64_t seconds);

} // namespace app
