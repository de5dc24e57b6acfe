#pragma once
// Fills in the seams through which the lower folders reach up: the profile's hand-over to the
// cloud save, the shell's scene builders and services, the host answers.

#include "platform/desktop/GameEntry.h"

#include <string>

namespace app {

// Connects the game's parts for these options and starts the local services when needed; false
// with the reason in `error`.
bool wireGame(const desktop::GameOptions& options, std::string& error);

// The social bridge, friends and sharing; backendUrl is the local server's HTTP address.
void wireSocial(const desktop::GameOptions& options, const std::string& backendUrl);

} // namespace app
