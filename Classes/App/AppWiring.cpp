/*
 * Connects the game's singletons before launch by handing them settings and callbacks, so that the
 * profile, the shell and the host answers reach the backend without including it. wireGame is the
 * way in: it sets the folders and the cipher key first, as it gives up when the key is refused,
 * then opens the paid answers and wires the rest. Two pumps run in the scheduler under fixed keys
 * rather than in a scene. Both take themselves out when they have nothing left to do, and a wake
 * callback schedules them again.
 */
#include "Classes/App/AppWiring.h"

#include "Classes/App/AppDelegate.h"
#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Profile/AnswerJournal.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Profile/ProfileSettings.h"
#include "Classes/Shell/LoadingScene.h"
#include "Classes/Shell/ShellServices.h"
#include "hostbridge/HostAnswers.h"
#include "platform/cloud/BackendClient.h"
#include "platform/cloud/UsersClient.h"
#include "platform/engine/Application.h"
#include "platform/engine/HttpClient.h"
#include "platform/engine/InFlight.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"
#include "realtime/Client.h"
#include "server/main/LocalServices.h"

#include <algorithm>
#include <memory>

namespace app {
namespace {

// A pump is scheduled and removed by the same key, so the two keys must stay different: with a
// shared one, a pump that stops itself would name the other's entry too.
constexpr const char* RealtimePumpKey = "realtime_client";
constexpr const char* AnswerPumpKey = "paid_answers";

// The work runs later, when the stage takes its posted queue, so whatever it captures must outlive
// the caller's stack frame.
void postToMain(std::function<void()> work) {
    engine::Stage::shared().post(std::move(work));
}

ProfileSettings profileSettings(const hostbridge::Settings& settings) {
    ProfileSettings profile;
    profile.cipherKey = settings.profileCipherKey;
    profile.leaderboardId = settings.leaderboardId;
    profile.achievementIds = settings.achievementIds;
    return profile;
}

void wireBackend(const hostbridge::Settings& settings, const std::string& address) {
    PlayfabHelper::Settings backend;
    backend.serverUrl = servicesUrl(address);
    backend.titleId = settings.titleId;
    backend.recoveryTemplateId = settings.recoveryEmailTemplateId;
    backend.lazyPlayer = settings.lazyPlayerId;
    PlayfabHelper::getInstance()->configure(backend, postToMain);
    // The profile knows only this callback, which passes its bytes on to the backend helper.
    PlayerProfile::getInstance()->setCloudSync(
        [](DataBuffer* bytes) { PlayfabHelper::getInstance()->syncData(bytes); });
}

void wireShell(const hostbridge::Settings& settings) {
    auto& shell = shellServices();
    shell.loginWithDeviceId = [] { PlayfabHelper::getInstance()->LoginWithDeviceID(); };
    shell.loginWithFacebook = [](const std::string& token) {
        PlayfabHelper::getInstance()->LoginWithFacebook(token);
    };
    shell.updateCloudSave = [] { PlayfabHelper::getInstance()->update(); };
    shell.addCoinsToOtherPlayers = [](const std::vector<ForeignPlayerChange>& changes) {
        // The shell and the backend each have their own type for a change. The entries are copied
        // one for one in the same order, so two changes for one player stay two entries.
        std::vector<PlayfabHelper::ForeignPlayerChanges> forBackend;
        for (const auto& change : changes) {
            forBackend.emplace_back(change.playerId, change.coins);
        }
        PlayfabHelper::getInstance()->addCoins2AnotherPlayers(forBackend);
    };
    shell.socialPageAddress = settings.socialPageAddress;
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
            // Asked after the update, so a client that has just become idle stops the pump in this
            // same frame. A missing client stops it as well.
            if (!client || client->isIdle()) {
                engine::Scheduler::shared().unscheduleUpdate(RealtimePumpKey);
            }
        },
        RealtimePumpKey);
}

void wireRealtime() {
    GameHandler::getInstance()->setRealtimeStarted([] {
        // The first run is started directly below; later ones come through the wake handler, which
        // has to be set before the pump can rest, or nothing would start it again.
        if (auto* client = Realtime::Client::getInstance()) {
            client->setWakeHandler(runRealtimePump);
        }
        runRealtimePump();
    });
}

// The device's push token goes to the backend through the application object.
void wirePushToken() {
    hostbridge::editAnswerHandlers([](hostbridge::AnswerHandlers& handlers) {
        handlers.pushToken = [](const std::string& token) {
            // The cast gives null both when no application exists and when it is of another class;
            // the token is then dropped.
            if (auto* application = dynamic_cast<AppDelegate*>(engine::Application::current())) {
                application->onPushToken(token);
            }
        };
    });
}

// A frame can pay in the foreground once no loading screen runs: until its login has finished, the
// cloud copy may still take the profile's place and the coins paid into it.
bool canPay() {
    // Only an application known to be in the background refuses here; when there is none, the
    // scene alone decides.
    if (const auto* application = engine::Application::current();
        application && application->isInBackground()) {
        return false;
    }
    const engine::Scene* scene = engine::Stage::shared().getRunningScene();
    if (!scene) {
        return false;
    }
    const auto& layers = scene->getChildren();
    // Looks at the scene's direct children only, so the loading screen must be a layer placed
    // right in the scene. A scene without children can pay.
    return std::none_of(layers.begin(), layers.end(), [](const engine::Ref<engine::Node>& layer) {
        return dynamic_cast<const LoadingScene*>(layer.get()) != nullptr;
    });
}

// Runs every frame while answers are due, in no scene, and pays them at the first that can.
void runAnswerPump() {
    engine::Scheduler::shared().scheduleUpdate(
        [](float) {
            // Returning here leaves the pump scheduled, so the same answers are tried again on the
            // next frame.
            if (!canPay()) {
                return;
            }
            AnswerJournal& journal = AnswerJournal::shared();
            journal.payDue(*PlayerProfile::getInstance());
            // Checked after paying: an answer that is still due keeps the pump alive for another
            // frame.
            if (!journal.hasDue()) {
                engine::Scheduler::shared().unscheduleUpdate(AnswerPumpKey);
            }
        },
        AnswerPumpKey);
}

void wirePaidAnswers(const std::filesystem::path& folder) {
    AnswerJournal& journal = AnswerJournal::shared();
    // Answers come in on the host's threads, so the wake posts the start of the pump instead of
    // touching the scheduler from there.
    journal.setWake([] { postToMain(runAnswerPump); });
    // The Java host has already set this keeper in its load hook; a desktop start gets it here,
    // before the journal opens its folder.
    keepPaidAnswers();
    journal.open(folder.string());
    // Answers found due once the folder is open start the pump themselves, with no new answer
    // needed to wake it.
    if (journal.hasDue()) {
        postToMain(runAnswerPump);
    }
}

} // namespace

void keepPaidAnswers() {
    hostbridge::setPaidAnswerKeeper(
        [](hostbridge::PaidAnswer answer) { AnswerJournal::shared().keep(std::move(answer)); });
}

// Both hosts lock the data folder before they call this, as the steps below begin to use it. On
// false, only the storage paths and the profile's directory have been set and no callback is
// wired.
bool wireGame(const GameSetup& setup, std::string& error) {
    engine::Storage::setWritablePath(setup.dataDirectory.string());
    engine::Storage::setResourceRoot(setup.resourceRoot.string());
    auto* profile = PlayerProfile::getInstance();
    // Reads back the path stored above, so the storage must be given its folder first.
    profile->setWritableDirectory(engine::Storage::writablePath());
    if (!profile->setSettings(profileSettings(setup.settings))) {
        error = "the profile cipher key in the settings must be 16 printable characters";
        return false;
    }
    // The host answers on its own threads; the game takes them on the main thread, in order.
    hostbridge::setAnswerPoster(postToMain);
    wirePaidAnswers(setup.dataDirectory);

    const hostbridge::Settings& settings = setup.settings;
    const std::string& address = setup.serverAddress;
    wireBackend(settings, address);
    wireShell(settings);
    wireTournaments();
    wireShop(settings);
    wireSocial();
    wireRealtime();
    wireCards();
    wireCapsa(settings, address);
    wireCapsaScreens();
    wireRoulette();
    wireSlots();
    wireHooks();
    wirePushToken();
    // These counters report the network work still under way. The first three give a number of
    // requests; the room client gives 1 while it waits on the network, else 0, also when there is
    // no client.
    engine::addInFlightCounter([] { return engine::HttpClient::shared().pendingCount(); });
    engine::addInFlightCounter([] { return cloud::BackendClient::requestsInFlight(); });
    engine::addInFlightCounter([] { return cloud::UsersClient::requestsInFlight(); });
    engine::addInFlightCounter([]() -> size_t {
        auto* client = Realtime::Client::getInstance();
        return client && client->isWaitingOnNetwork() ? 1 : 0;
    });
    return true;
}

// The address goes in as it stands, between the scheme and the port, so it must be a bare host
// with neither of its own.
std::string servicesUrl(const std::string& address) {
    return "http://" + address + ":" + std::to_string(server::LocalServices::httpPort);
}

} // namespace app
