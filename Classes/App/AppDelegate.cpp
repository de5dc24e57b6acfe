#include "Classes/App/AppDelegate.h"

#include "Classes/App/GFXSet.h"
#include "Classes/Backend/PlayfabHelper.h"
#include "Classes/Capsa/GameHandler.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/LoadingScene.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Storage.h"
#include "realtime/Client.h"

#include <chrono>
#include <cstdlib>

namespace {
constexpr const char* kProfileFile = "profile.dat";
constexpr uint32_t kSettingOn = 1;

// A difference of two readings of the 32-bit game clock, as the clock's users take it.
int32_t clockDifference(int32_t later, int32_t earlier) {
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

// How long closing or leaving the game waits for the last upload.
constexpr std::chrono::milliseconds kLastUploadWait{3000};

// How often the game checks that its data folder is still there and its own.
constexpr float kFolderCheckSeconds = 1.0f;
constexpr const char* kFolderCheckKey = "data_folder_check";

int32_t absence(int32_t now, int32_t then) {
    const int64_t difference = clockDifference(now, then);
    return static_cast<int32_t>(std::min<int64_t>(std::llabs(difference), INT32_MAX));
}
} // namespace

AppDelegate::~AppDelegate() = default;

// Closing or leaving the game: the profile is saved, and the snapshot that waits for its upload
// goes to the cloud now rather than at the next pump, which may never come. On a full or
// read-only disk the cloud copy is then the only one that holds what the screen showed. The
// answer is taken at once, so that the file knows the version the cloud now has. Closing adds no
// snapshot of its own: nothing changed since the last save that asked for the cloud.
void AppDelegate::saveBeforeLeaving(bool sync) {
    // A folder that another game holds now is not written; the cloud copy still gets the state.
    const bool ownFolder = keepDataFolder();
    if (ownFolder && !PlayerProfile::getInstance()->Save(sync)) {
        engine::logLine(engine::LogLevel::Error, "AppDelegate",
                        "The profile could not be stored on this device; the cloud copy is sent now");
    }
    if (!PlayfabHelper::getInstance()->sendPendingUpload(kLastUploadWait)) {
        engine::logInfo("The last upload did not reach the backend within {} ms", kLastUploadWait.count());
    }
    if (ownFolder) {
        engine::Stage::shared().runPosted();
    }
}

bool AppDelegate::didFinishLaunching() {
    // The engine has the window and shows the design area whole when the frame is wider than
    // 16:9, else fills the frame; the one resource set decides the folder.
    const auto sets = shippedResourceSets();
    const auto frame = engine::Stage::shared().getFrameSize();
    const GFXSet& chosen = chooseResourceSet(sets, frame.width);
    engine::logInfo("Resources: {} set from {}", chosen.name, chosen.directory);

    auto* profile = PlayerProfile::getInstance();
    profile->Load(kProfileFile);
    // Closing the window saves first.
    setQuitHandler([this] { saveBeforeLeaving(false); });
    engine::Scheduler::shared().schedule([this](float) { keepDataFolder(); }, kFolderCheckSeconds,
                                         kFolderCheckKey);

    auto* audio = AudioManager::getInstance();
    audio->setSoundsVolume(profile->getUIntValue("SettingsSounds", kSettingOn) == kSettingOn ? 1.0f : 0.0f);
    audio->setMusicVolume(profile->getUIntValue("SettingsMusic", kSettingOn) == kSettingOn ? 1.0f : 0.0f);

    auto scene = LoadingScene::createScene();
    profile->addOpenCountApp(1);
    engine::logGame("OpenCountApp = {}", profile->getOpenCountApp());
    engine::Stage::shared().runWithScene(scene);

    // A stored online session older than a minute cannot be resumed.
    auto* online = GameHandler::getInstance();
    if (clockDifference(Platform::unixTime(), online->getLastRunTime()) > kOnlineRestartAfterSeconds) {
        online->saveSessionID(0);
        online->saveRoomID("");
    }
    return true;
}

void AppDelegate::didEnterBackground() {
    inBackground = true;
    saveBeforeLeaving(true);
    AudioManager::getInstance()->PauseBackgroundMusic();
    backgroundTime = Platform::unixTime();
    GameHandler::getInstance()->setLastRunTime(static_cast<uint32_t>(backgroundTime));
}

void AppDelegate::willEnterForeground() {
    // Coming back without having left (a restored window the game never saw minimised) is nothing.
    if (!inBackground) {
        return;
    }
    inBackground = false;
    auto* online = GameHandler::getInstance();
    const bool onlineRunning = online->getRunningScene() > 0;
    AudioManager::getInstance()->ResumeBackgroundMusic();

    const int32_t away = absence(Platform::unixTime(), backgroundTime);
    const int32_t threshold = onlineRunning ? kOnlineRestartAfterSeconds : kRestartAfterSeconds;
    if (away <= threshold) {
        return;
    }
    if (onlineRunning) {
        // The room client outlives scenes: left connected, it would go on taking a seat for the
        // player in a room whose screen is gone, and the new loading screen would find the online
        // scene still marked as running.
        uninstallRealtime();
        if (auto* client = Realtime::Client::getInstance()) {
            client->disconnect();
        }
        online->setConnected(false);
        online->setRunningScene(GameHandler::OutsideCapsa);
        online->saveSessionID(0);
        online->saveRoomID("");
    }
    auto& stage = engine::Stage::shared();
    stage.popToRootScene();
    stage.replaceScene(LoadingScene::createScene());
}

void AppDelegate::onPushToken(const std::string& token) {
    PlayfabHelper::getInstance()->registerPushNotificationToken(token);
}

void AppDelegate::uninstallRealtime() {
    auto* client = Realtime::Client::getInstance();
    if (!client) {
        return;
    }
    client->setConnectionRequestListener(nullptr);
    client->setNotificationListener(nullptr);
    client->setRoomRequestListener(nullptr);
    client->setZoneRequestListener(nullptr);
    client->setTurnBasedRoomRequestListener(nullptr);
    client->setLobbyRequestListener(nullptr);
    client->setChatRequestListener(nullptr);
}
