#pragma once
// What the desktop programs (the game and the test driver) hand to the game, and the one function
// by which the game builds its application object, as a phone's load hook would.

#include "hostbridge/Settings.h"
#include "platform/engine/Application.h"

#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

class DesktopHost;

struct GameOptions {
    // The writable directory: profile, key-value store, device id.
    std::filesystem::path dataDirectory;
    // The folder that holds "HD".
    std::filesystem::path resourceRoot;
    // Where the local services listen; empty: 127.0.0.1 when a server answers there, else one run
    // inside the game.
    std::string serverAddress;
    // With no address: run the services inside the game on a free loopback address of their own
    // (the test driver), rather than using or starting them on 127.0.0.1.
    bool privateServer = false;
    hostbridge::Settings settings;
    std::shared_ptr<DesktopHost> host;
};

// The application object, or null with the reason in `error` (another game holds the folder).
std::unique_ptr<engine::Application> createGame(const GameOptions& options, std::string& error);

// The XDG data folder of the game: $XDG_DATA_HOME/brassmarigol, else ~/.local/share/brassmarigol.
std::filesystem::path defaultDataDirectory();

// The folder of the running program.
std::filesystem::path programDirectory();

} // namespace desktop
