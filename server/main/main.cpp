// casino-server: the game's local services in one program, on one address: the backend and the
// user service on HTTP, the room service on TCP and UDP. It runs until SIGINT or SIGTERM.

#include "hostbridge/Settings.h"
#include "server/main/LocalServices.h"

#include <CLI/CLI.hpp>
#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "brassmarigol" / "server";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "brassmarigol" / "server";
    }
    return "brassmarigol-server";
}

} // namespace

int main(int argc, char** argv) {
    // The database library counts every allocation under one lock of the whole process, held also
    // while a save of megabytes is allocated and copied: each large read held every other
    // player's commit for milliseconds. Nothing here reads those counts.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    CLI::App app{"Brassmarigol's backend, user service and room service."};
    std::string listen = "127.0.0.1";
    std::string dataDir = defaultDataDir().string();
    std::string configFile;
    bool testClock = false;
    int64_t botShareLimit = 100;
    int64_t loginDelay = 1000;
    int64_t requestTime = 10000;
    int64_t ticketLifetime = 24 * 3600;
    const server::LocalServicesOptions defaults;
    int64_t tournamentReportLimit = defaults.tournamentReportLimit;
    int64_t tournamentRoundSeconds = defaults.tournamentRoundSeconds;
    int64_t accountsPerHour = 50;
    app.add_option("--listen", listen, "Address to listen on (HTTP on port 12347, rooms on 12346)")
        ->capture_default_str();
    app.add_option("--data", dataDir, "Folder of the databases and the outbox")->capture_default_str();
    app.add_option("--config", configFile, "A settings file (the realtime keys)");
    app.add_flag("--test-clock", testClock,
                 "Let tests move the server's clocks and cut room connections (POST /test/...)");
    app.add_option("--bot-share", botShareLimit,
                   "The highest share of the leading player's tournament score a bot reaches, in percent")
        ->check(CLI::Range(0, 100))
        ->capture_default_str();
    app.add_option("--login-delay", loginDelay,
                   "Milliseconds a name or address waits after repeated failed password logins, at first; "
                   "each further failure doubles it")
        ->check(CLI::Range(int64_t{1}, int64_t{3600000}))
        ->capture_default_str();
    app.add_option("--request-time", requestTime,
                   "Milliseconds within which a whole HTTP request must arrive, headers and body")
        ->check(CLI::Range(int64_t{100}, int64_t{600000}))
        ->capture_default_str();
    app.add_option("--ticket-lifetime", ticketLifetime, "Seconds a login's ticket stays valid")
        ->check(CLI::Range(int64_t{1}, int64_t{365} * 24 * 3600))
        ->capture_default_str();
    app.add_option(
           "--tournament-report-limit", tournamentReportLimit,
           "The most tournament points one report may carry: what one slot round pays at the top stake")
        ->check(CLI::Range(int64_t{1}, int64_t{INT32_MAX}))
        ->capture_default_str();
    app.add_option(
           "--tournament-round-seconds", tournamentRoundSeconds,
           "The shortest slot round in seconds; a period's points are bounded by the rounds its time allows")
        ->check(CLI::Range(int64_t{1}, int64_t{3600}))
        ->capture_default_str();
    app.add_option("--accounts-per-hour", accountsPerHour,
                   "Accounts one address may make in an hour, in the backend and in the user service each")
        ->check(CLI::Range(int64_t{1}, int64_t{1000000}))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    hostbridge::Settings settings;
    if (!configFile.empty()) {
        auto loaded = hostbridge::loadSettings(configFile);
        for (const auto& error : loaded.errors) {
            std::cerr << error << "\n";
        }
        if (!loaded.ok()) {
            return 2;
        }
        settings = loaded.settings;
    }

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Every thread the services start inherits the mask, so the signals reach sigwait below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    server::LocalServicesOptions options{listen, dataDir, testClock, botShareLimit, settings.realtimeApiKey};
    options.loginDelayMilliseconds = loginDelay;
    options.requestMilliseconds = requestTime;
    options.ticketLifetimeSeconds = ticketLifetime;
    options.tournamentReportLimit = tournamentReportLimit;
    options.tournamentRoundSeconds = tournamentRoundSeconds;
    options.accountsPerHour = accountsPerHour;
    // A database that cannot be opened or read stops the program with its name, before anything
    // listens, and nothing is written over it.
    std::optional<server::LocalServices> services;
    std::string error;
    try {
        services.emplace(options);
        if (!services->start(error)) {
            std::cerr << "casino-server: " << error << "\n";
            return 1;
        }
    } catch (const std::exception& failure) {
        std::cerr << "casino-server: " << failure.what() << "\n";
        return 1;
    }
    std::cout << "casino-server: listening on " << listen << ":" << server::LocalServices::httpPort
              << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    services->stop();
    return 0;
}
