#pragma once
// Fills in the seams through which the lower folders reach up: the profile's hand-over to the
// cloud save, the shell's scene builders and services, the host answers. Every host does this the
// same way, the desktop programs as the library that a Java host loads.

#include "hostbridge/Settings.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

// What a host hands to the game before it launches.
struct GameSetup {
    // The writable directory: profile, key-value store, pictures.
    std::filesystem::path dataDirectory;
    // The folder that holds "HD".
    std::filesystem::path resourceRoot;
    hostbridge::Settings settings;
    // Where the services listen (backend, user service, room service).
    std::string serverAddress;
};

// Points the game at its folders, hands the host's answers to the game's thread and connects the
// game's parts; false with the reason in `error` (a cipher key the profile cannot take).
bool wireGame(const GameSetup& setup, std::string& error);

// Has the answers that pay kept by the journal from now on, which holds them in memory until
// wireGame opens the data folder (a Java host's store may answer before the launch).
void keepPaidAnswers();

// The address of the services' HTTP side.
std::string servicesUrl(const std::string& address);

// The three card tables and their city selections, by loading-splash target.
void wireCards();

// The online card game: its lobby for the splash, the user service and the keys of both services.
void wireCapsa(const hostbridge::Settings& settings, const std::string& address);

// The online card game's city selection, by loading-splash target.
void wireCapsaScreens();

// The roulette table, its city selection and the bonus wheels.
void wireRoulette();

// The slot machine and its theme list, by loading-splash target.
void wireSlots();

// The tournament screens, the check of an entered tournament and the result popup.
void wireTournaments();

// The shop, purchases, adverts, account dialog and settings.
void wireShop(const hostbridge::Settings& settings);

// The social bridge, friends and sharing.
void wireSocial();

// The hooks between the folders above the shell: the slot machine's tournaments and advert, the
// shop's share and social login.
void wireHooks();

} // namespace app
