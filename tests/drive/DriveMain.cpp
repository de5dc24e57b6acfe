// casino-drive: the real game without a display, one command a line on standard input.

#include "tests/drive/Driver.h"

#include "hostbridge/Random.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/GameEntry.h"
#include "platform/engine/Host.h"
#include "platform/engine/Stage.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    CLI::App cli{"Runs the game without a display and takes one command a line."};
    std::string dataDirectory;
    std::string serverAddress;
    std::string configFile;
    std::string frame = "1366x768";
    uint64_t seed = 0;
    bool seeded = false;
    bool realtime = false;
    cli.add_option("--data", dataDirectory, "The folder of the player's data")->required();
    cli.add_option("--server", serverAddress,
                   "Address of running local services (default: a server of its own)");
    cli.add_option("--config", configFile, "A settings file");
    cli.add_option("--seed", seed, "Seeds every random draw, so that a run can be repeated")
        ->each([&](const std::string&) { seeded = true; });
    cli.add_option("--frame", frame, "The frame size in pixels, WIDTHxHEIGHT")->capture_default_str();
    cli.add_flag("--realtime", realtime, "Follow the wall clock instead of stepping by command");
    CLI11_PARSE(cli, argc, argv);

    int width = 0, height = 0;
    if (std::sscanf(frame.c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "casino-drive: --frame takes WIDTHxHEIGHT\n");
        return 2;
    }
    // The answers keep the standard output to themselves: the game writes a few trace lines of
    // its own there (the room client's), which join its log on standard error instead.
    std::fflush(stdout);
    FILE* answers = fdopen(dup(STDOUT_FILENO), "w");
    if (!answers || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        std::fprintf(stderr, "casino-drive: the standard output cannot be set aside for the answers\n");
        return 2;
    }
    const auto answer = [answers](const std::string& line) {
        std::fprintf(answers, "%s\n", line.c_str());
        std::fflush(answers);
    };

    // The offscreen driver draws the same pixels as a window, without a display; no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    if (seeded) {
        auto generator = std::make_shared<std::mt19937>(static_cast<std::mt19937::result_type>(seed));
        casino::setRandomSource([generator] { return static_cast<uint32_t>((*generator)()); });
    }

    desktop::GameOptions options;
    options.dataDirectory = dataDirectory;
    options.resourceRoot = desktop::programDirectory();
    // A build without resources of its own (the sanitizer build) borrows another's.
    if (const char* resources = std::getenv("CASINO_RESOURCES_DIR"); resources && *resources) {
        options.resourceRoot = resources;
    }
    options.serverAddress = serverAddress;
    options.privateServer = serverAddress.empty();
    if (!configFile.empty()) {
        auto loaded = hostbridge::loadSettings(configFile);
        for (const auto& error : loaded.errors) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        if (!loaded.ok()) {
            return 2;
        }
        options.settings = loaded.settings;
    }
    desktop::DesktopHostOptions hostOptions{options.dataDirectory, {}, {}};
    hostOptions.linkAddresses = {options.settings.socialPageAddress, options.settings.privacyPolicyAddress,
                                 options.settings.moreGamesAddress};
    // No browser is started from a test: a page counts as opened and goes to the log.
    hostOptions.openLink = [](const std::string& address, std::function<void(bool)> answer) {
        std::fprintf(stderr, "casino-drive: the page %s would open in the browser\n", address.c_str());
        answer(true);
    };
    auto host = std::make_shared<desktop::DesktopHost>(std::move(hostOptions));
    options.host = host;
    engine::installHost(host);

    std::string error;
    auto game = desktop::createGame(options, error);
    if (!game) {
        answer("error " + error);
        return 1;
    }
    engine::WindowOptions window;
    window.width = width;
    window.height = height;
    window.hidden = true;
    if (!game->launch(window)) {
        answer("error the game did not launch");
        return 1;
    }

    drive::Driver driver(host, realtime);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line == "quit") {
            break;
        }
        answer(driver.execute(line).line());
    }
    // As when the window closes: the game saves before it goes.
    game->quit();
    game->pumpEvents();
    // The scenes go before the engine's other singletons do.
    engine::Stage::shared().reset();
    return 0;
}
