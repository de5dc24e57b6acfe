// The desktop game: a resizable window with the mouse as the finger.

#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/GameEntry.h"
#include "platform/engine/Application.h"
#include "platform/engine/Host.h"
#include "platform/engine/Stage.h"

#include <CLI/CLI.hpp>

#include <cstdio>

// Gathers its inputs in an order that matters: command line, settings file, then the host, which
// is built from both, and last the game. The exit code is 2 for a settings file that fails to
// load, 1 when no game could be made, else the status of the run.
int main(int argc, char** argv) {
    CLI::App cli{"Brassmarigol, a social casino game played for virtual coins."};
    std::string dataDirectory = desktop::defaultDataDirectory().string();
    std::string serverAddress;
    std::string configFile;
    cli.add_option("--data", dataDirectory, "The folder of the player's data")->capture_default_str();
    cli.add_option("--server", serverAddress,
                   "Address of the local services (default: 127.0.0.1 if a server answers, else one runs "
                   "inside the game)");
    cli.add_option("--config", configFile, "A settings file that overrides the built-in settings");
    // This macro returns from main by itself on --help or a bad argument, so nothing below runs
    // then.
    CLI11_PARSE(cli, argc, argv);

    desktop::GameOptions options;
    options.dataDirectory = dataDirectory;
    options.resourceRoot = desktop::programDirectory();
    options.serverAddress = serverAddress;
    if (!configFile.empty()) {
        auto loaded = hostbridge::loadSettings(configFile);
        // Errors are printed before ok() is asked, so they appear even if the settings are then
        // accepted.
        for (const auto& error : loaded.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        if (!loaded.ok()) {
            return 2;
        }
        options.settings = loaded.settings;
    }
    // The command line wins: the address in the settings counts only when --server was absent or
    // empty.
    if (options.serverAddress.empty()) {
        options.serverAddress = options.settings.serverAddress;
    }
    desktop::DesktopHostOptions hostOptions{options.dataDirectory, {}, {}};
    hostOptions.linkAddresses = {options.settings.socialPageAddress, options.settings.privacyPolicyAddress,
                                 options.settings.moreGamesAddress};
    options.host = std::make_shared<desktop::DesktopHost>(std::move(hostOptions));
    engine::installHost(options.host);

    std::string error;
    auto game = desktop::createGame(options, error);
    if (!game) {
        std::fprintf(stderr, "casino: %s\n", error.c_str());
        engine::showErrorBox(engine::WindowOptions{}.title, error);
        return 1;
    }
    engine::WindowOptions window;
    // Kept in a variable because the stage must be reset between the run and the return.
    const int status = game->run(window);
    // The scenes go before the engine's other singletons do.
    engine::Stage::shared().reset();
    return status;
}
