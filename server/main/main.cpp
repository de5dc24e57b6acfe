// casino-server: the game's local services in one program. Each service starts on the listen
// address beside the others; the process runs until SIGINT or SIGTERM.

#include "server/backend/BackendServer.h"

#include <CLI/CLI.hpp>
#include <asio.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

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
    CLI::App app{"Brassmarigol's backend, user service and room service."};
    std::string listen = "127.0.0.1";
    std::string dataDir = defaultDataDir().string();
    bool testClock = false;
    app.add_option("--listen", listen, "Address to listen on (HTTP on port 12347)")->capture_default_str();
    app.add_option("--data", dataDir, "Folder of the database and the outbox")->capture_default_str();
    app.add_flag("--test-clock", testClock, "Let tests move the server's clock (POST /test/clock)");
    CLI11_PARSE(app, argc, argv);

    asio::io_context io;
    asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](const std::error_code&, int) { io.stop(); });

    try {
        backend::BackendServer backendServer({dataDir, testClock});
        if (!backendServer.start(listen)) {
            std::cerr << "casino-server: cannot listen on " << listen << ":"
                      << backend::BackendServer::defaultPort << "\n";
            return 1;
        }
        // The user and room services start here, on io.

        std::cout << "casino-server: listening on " << listen << ":" << backendServer.port() << std::endl;
        io.run();
        backendServer.stop();
    } catch (const std::exception& failure) {
        std::cerr << "casino-server: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
