#include "Classes/App/AppWiring.h"

#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/cloud/BackendClient.h"
#include "platform/cloud/UsersClient.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/InFlight.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"
#include "realtime/Client.h"
#include "server/main/LocalServices.h"

#include <memory>

namespace app {
namespace {

constexpr const char* RealtimePumpKey = "realtime_client";

constexpr const char* kLoopback = "127.0.0.1";

// The services the game runs inside itself when none answers; they live as long as the process.
std::unique_ptr<server::LocalServices> embeddedServices;

void postToMain(std::function<void()> work) {
    engine::Stage::shared().post(std::move(work));
}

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
    services.realtimeSecretKey = options.settings.realtimeSecretKey;
    std::error_code made;
    std::filesystem::create_directories(services.dataDir, made);
    embeddedServices = std::make_unique<server::LocalServices>(services);
    if (!embeddedServices->start(error)) {
        embeddedServices.reset();
        return false;
    }
    engine::logInfo("Local services run inside the game on {}", address);
    return true;
}

void wireBackend(const desktop::GameOptions& options, const std::string& address) {
    PlayfabHelper::Settings backend;
    backend.serverUrl = "http://" + address + ":" + std::to_string(server::LocalServices::httpPort);
    backend.titleId = options.settings.titleId;
    backend.recoveryTemplateId = options.settings.recoveryEmailTemplateId;
    backend.lazyPlayer = options.settings.lazyPlayerId;
    PlayfabHelper::getInstance()->configure(backend, postToMain);
    PlayerProfile::getInstance()->setCloudSync(
        [](DataBuffer* bytes) { PlayfabHelper::getInstance()->syncData(bytes); });
}

void wireShell(const desktop::GameOptions& options) {
    auto& shell = shellServices();
    shell.loginWithDeviceId = [] { PlayfabHelper::getInstance()->LoginWithDeviceID(); };
    shell.loginWithFacebook = [](const std::string& token) {
        PlayfabHelper::getInstance()->LoginWithFacebook(token);
    };
    shell.updateCloudSave = [] { PlayfabHelper::getInstance()->update(); };
    shell.addCoinsToOtherPlayers = [](const std::vector<ForeignPlayerChange>& changes) {
        std::vector<PlayfabHelper::ForeignPlayerChanges> forBackend;
        for (const auto& change : changes) {
            forBackend.emplace_back(change.playerId, change.coins);
        }
        PlayfabHelper::getInstance()->addCoins2AnotherPlayers(forBackend);
    };
    shell.socialPageAddress = options.settings.socialPageAddress;
}

// The room client's socket pump runs every frame in no scene, so it survives scene changes. It
// rests while the client has nothing to do, so that a still screen lets the frame loop sleep, and
// the client wakes it when it connects again.
void runRealtimePump() {
    engine::Scheduler::shared().scheduleUpdate(
        [](float dt) {
            auto* client = Realtime::Client::getInstance();
            if (client) {
                client->update(dt);
            }
            if (!client || client->isIdle()) {
                engine::Scheduler::shared().unscheduleUpdate(RealtimePumpKey);
            }
        },
        RealtimePumpKey);
}

void wireRealtime() {
    GameHandler::getInstance()->setRealtimeStarted([] {
        if (auto* client = Realtime::Client::getInstance()) {
            client->setWakeHandler(runRealtimePump);
        }
        runRealtimePump();
    });
}

} // namespace

bool wireGame(const desktop::GameOptions& options, std::string& error) {
    std::string address;
    if (!findServices(options, address, error)) {
        return false;
    }
    wireBackend(options, address);
    wireShell(options);
    wireTournaments();
    wireShop(options);
    wireSocial(options, "http://" + address + ":" + std::to_string(server::LocalServices::httpPort));
    wireRealtime();
    wireCards();
    wireCapsa(options, address);
    wireCapsaScreens();
    wireRoulette();
    wireSlots();
    wireHooks();
    engine::addInFlightCounter([] { return engine::HttpClient::shared().pendingCount(); });
    engine::addInFlightCounter([] { return cloud::BackendClient::requestsInFlight(); });
    engine::addInFlightCounter([] { return cloud::UsersClient::requestsInFlight(); });
    engine::addInFlightCounter([]() -> size_t {
        auto* client = Realtime::Client::getInstance();
        return client && client->isWaitingOnNetwork() ? 1 : 0;
    });
    return true;
}

void setServicesClockOffset(int64_t seconds) {
    if (embeddedServices) {
        embeddedServices->setClockOffset(seconds);
    }
}

} // namespace app
