// The desktop programs' way into the game: the data folder, the local services, the game's wiring,
// then what only the desktop host has (its stand-in panel and the server's demo users) and the
// application object.

#include "Classes/App/AppDelegate.h"
#include "Classes/App/AppWiring.h"
#include "Classes/App/DesktopServices.h"
#include "Classes/App/HeldDataFolder.h"
#include "Classes/App/StandInPanel.h"
#include "Classes/Profile/DataFolderLock.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/GameEntry.h"
#include "platform/desktop/ServerSocialDirectory.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "server/main/LocalServices.h"

#include <system_error>

namespace {

constexpr const char* kLoopback = "127.0.0.1";

// The services the game runs inside itself when none answers; they live as long as the process.
std::unique_ptr<server::LocalServices> embeddedServices;

// The desktop game holds its data folder for as long as it runs, and stops when another game took
// it meanwhile.
class DesktopApp : public AppDelegate {
public:
    DesktopApp(std::unique_ptr<DataFolderLock> lock, const std::shared_ptr<desktop::DesktopHost>& host)
        : folder(std::move(lock), [host] {
            if (host) {
                host->storeFilesAgain();
            }
        }) {}

private:
    bool keepDataFolder() override {
        if (folder.keep()) {
            return true;
        }
        if (!stopping) {
            stopping = true;
            engine::showErrorBox(engine::WindowOptions{}.title, folder.error());
            quit();
        }
        return false;
    }

    HeldDataFolder folder;
    bool stopping = false;
};

// Where the local services are: the given address, else 127.0.0.1 when a server answers there,
// else services of the game's own.
bool findServices(const desktop::GameOptions& options, std::string& address, std::string& error) {
    address = options.serverAddress;
    if (!address.empty()) {
        return true;
    }
    if (!options.privateServer && server::servicesAnswer(kLoopback)) {
        address = kLoopback;
        return true;
    }
    address = options.privateServer ? server::freeLoopbackAddress() : kLoopback;
    server::LocalServicesOptions services;
    services.address = address;
    services.dataDir = options.dataDirectory / "server";
    services.realtimeApiKey = options.settings.realtimeApiKey;
    std::error_code made;
    std::filesystem::create_directories(services.dataDir, made);
    try {
        embeddedServices = std::make_unique<server::LocalServices>(services);
        if (!embeddedServices->start(error)) {
            embeddedServices.reset();
            return false;
        }
    } catch (const std::exception& failure) {
        // A damaged database of the services: the game says which file and leaves it alone.
        embeddedServices.reset();
        error = failure.what();
        return false;
    }
    engine::logInfo("Local services run inside the game on {}", address);
    return true;
}

// The desktop host's stand-in requests show on screen, and its social users are the server's,
// so that a second game on this machine is another of them and an invited friend joins when
// that game logs in as him.
void wireDesktopHost(desktop::DesktopHost& host, const std::string& backendUrl) {
    app::StandInPanel::install(host.standIn());
    auto directory = std::make_shared<desktop::ServerSocialDirectory>(backendUrl, host.dataDirectory());
    if (directory->load()) {
        host.setSocialDirectory(std::move(directory));
    } else {
        engine::logInfo("The server lists no social users; the built-in ones stand in");
    }
}

} // namespace

namespace app {

void setServicesClockOffset(int64_t seconds) {
    if (embeddedServices) {
        embeddedServices->setClockOffset(seconds);
    }
}

} // namespace app

namespace desktop {

std::unique_ptr<engine::Application> createGame(const GameOptions& options, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(options.dataDirectory, made);
    if (made) {
        error = "cannot create the data folder " + options.dataDirectory.string() + ": " + made.message();
        return nullptr;
    }
    auto lock = std::make_unique<DataFolderLock>(options.dataDirectory.string());
    if (!lock->acquire()) {
        error = lock->error();
        return nullptr;
    }
    app::GameSetup setup{options.dataDirectory, options.resourceRoot, options.settings, {}};
    if (!findServices(options, setup.serverAddress, error) || !app::wireGame(setup, error)) {
        return nullptr;
    }
    if (options.host) {
        wireDesktopHost(*options.host, app::servicesUrl(setup.serverAddress));
    }
    return std::make_unique<DesktopApp>(std::move(lock), options.host);
}

} // namespace desktop
