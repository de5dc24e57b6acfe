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

// The three card tables and their city selections, by loading-splash target.
void wireCards();

// The online card game: its lobby for the splash, the user service and the keys of both services.
void wireCapsa(const desktop::GameOptions& options, const std::string& address);

// The online card game's city selection, by loading-splash target.
void wireCapsaScreens();

// The roulette table, its city selection and the bonus wheels.
void wireRoulette();

// The slot machine and its theme list, by loading-splash target.
void wireSlots();

// The tournament screens, the check of an entered tournament and the result popup.
void wireTournaments();

// The shop, purchases, adverts, account dialog, settings and the stand-in panel.
void wireShop(const desktop::GameOptions& options);

// The social bridge, friends and sharing; backendUrl is the local server's HTTP address.
void wireSocial(const desktop::GameOptions& options, const std::string& backendUrl);

// The hooks between the folders above the shell: the slot machine's tournaments and advert, the
// shop's share and social login.
void wireHooks();

// Sets the clock of the services that run inside the game that many seconds apart from the
// system clock; nothing when the game uses services elsewhere.
void setServicesClockOffset(int64_t seconds);

} // namespace app
