// The game inside the library that a Java host loads. The load hook creates the application
// object; the activity then launches it with its surface and folders from the thread that draws
// (the game's thread), asks for one frame at a time there, and sends it to the background and back
// from whichever thread its life-cycle calls come on. Touches may come from any thread.
//
// Every call that runs the game's code holds the game's lock, so that one from another thread
// waits for a frame in progress to end. Going to the background takes effect at once, on the
// calling thread, as a phone may stop asking for frames and end the process soon after. What
// needs the drawing thread (a new surface size, coming back, which may build the loading screen)
// is done there, at the start of the next frame.
//
// The settings are the built-in ones, over which a "settings.toml" in the writable folder may lay
// its own, as the desktop's --config does.

#include "Classes/App/AppDelegate.h"
#include "Classes/App/AppWiring.h"
#include "Classes/App/HeldDataFolder.h"
#include "Classes/Profile/DataFolderLock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/VideoDriver.h"
#include "platform/jni/AppLifecycle.h"
#include "platform/jni/HostMethodCheck.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

constexpr const char* kTag = "main";
constexpr const char* kSettingsFile = "settings.toml";
constexpr const char* kLoopback = "127.0.0.1";

struct SurfaceSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The application object holds the writable folder from the launch on, for the life of the process.
class HostedApp : public AppDelegate {
public:
    void hold(std::unique_ptr<DataFolderLock> lock) {
        folder = std::make_unique<HeldDataFolder>(std::move(lock));
    }

private:
    // A folder that another game took meanwhile is not written any more; the log says so, as a
    // phone's game cannot close its host.
    bool keepDataFolder() override { return !folder || folder->keep(); }

    std::unique_ptr<HeldDataFolder> folder;
};

struct HostedGame {
    std::unique_ptr<HostedApp> application;
    // Recursive, so that a host that answers a call of the game with a life-cycle call of its own,
    // on the same thread, does not stop it.
    std::recursive_mutex running;
    std::thread::id gameThread;
    std::atomic<bool> launched = false;
    // The first frame after coming back is no game time, as the desktop loop has it.
    bool resumed = false;
    // Asked for from another thread than the game's, and done at the start of the next frame.
    bool foregroundDue = false;
    std::optional<SurfaceSize> surfaceDue;
    // Set from the moment the activity goes to the background until it comes back; every trip to
    // the background is counted, so that a touch queued before it is not taken after it.
    std::atomic<bool> away = false;
    std::atomic<uint64_t> trips = 0;
};

HostedGame& hosted() {
    static HostedGame game;
    return game;
}

bool onGameThread() {
    return std::this_thread::get_id() == hosted().gameThread;
}

hostbridge::Settings settingsIn(const std::filesystem::path& folder) {
    const auto file = folder / kSettingsFile;
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return {};
    }
    auto loaded = hostbridge::loadSettings(file);
    for (const auto& error : loaded.errors) {
        engine::logInfo("{}", error);
    }
    return loaded.settings;
}

void load() {
    hosted().application = std::make_unique<HostedApp>();
    app::keepPaidAnswers();
}

// The folder is made when missing and locked against a second game, before anything reads it.
std::unique_ptr<DataFolderLock> takeFolder(const std::filesystem::path& folder) {
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure || !std::filesystem::is_directory(folder, failure)) {
        engine::logInfo("The game cannot start: the writable folder \"{}\" cannot be made ({})",
                        folder.string(), failure ? failure.message() : "it is not a folder");
        return nullptr;
    }
    auto lock = std::make_unique<DataFolderLock>(folder.string());
    if (!lock->acquire()) {
        engine::logInfo("The game cannot start: {}", lock->error());
        return nullptr;
    }
    return lock;
}

bool launch(const jni::LaunchRequest& request) {
    HostedGame& game = hosted();
    std::lock_guard lock(game.running);
    if (!game.application) {
        engine::logInfo("The game cannot start: the library was loaded without its load hook");
        return false;
    }
    if (game.launched) {
        // The activity was made again around the running game (a rotation): only its surface may
        // differ.
        engine::logDebugTag(kTag, "onLaunch: the game runs already; the surface is {}x{}", request.width,
                            request.height);
        if (onGameThread()) {
            engine::Stage::shared().setFrameSize(request.width, request.height);
        } else {
            game.surfaceDue = SurfaceSize{request.width, request.height};
        }
        return true;
    }
    if (request.writablePath.empty()) {
        engine::logInfo("The game cannot start: no writable folder was given");
        return false;
    }
    auto folderLock = takeFolder(request.writablePath);
    if (!folderLock) {
        return false;
    }
    app::GameSetup setup;
    setup.dataDirectory = request.writablePath;
    setup.resourceRoot = request.resourcePath;
    setup.settings = settingsIn(setup.dataDirectory);
    setup.serverAddress = setup.settings.serverAddress.empty() ? kLoopback : setup.settings.serverAddress;
    std::string error;
    if (!app::wireGame(setup, error)) {
        engine::logInfo("The game cannot start: {}", error);
        return false;
    }
    game.gameThread = std::this_thread::get_id();
    game.application->hold(std::move(folderLock));
    jni::logMissingHostMethods();
    engine::drawOffscreenWithoutDisplay();
    engine::WindowOptions window;
    window.width = request.width;
    window.height = request.height;
    if (!game.application->launch(window)) {
        engine::logInfo("The game did not launch");
        return false;
    }
    // The game starts in the foreground, whatever the activity said before.
    game.away = false;
    game.launched = true;
    return true;
}

void background() {
    HostedGame& game = hosted();
    game.away = true;
    ++game.trips;
    std::lock_guard lock(game.running);
    if (game.launched) {
        // A return that the game has not seen yet is overtaken by this departure.
        game.foregroundDue = false;
        game.application->enterBackground();
    }
}

void comeBack(HostedGame& game) {
    game.foregroundDue = false;
    game.resumed = game.application->isInBackground();
    game.application->enterForeground();
}

void foreground() {
    HostedGame& game = hosted();
    game.away = false;
    std::lock_guard lock(game.running);
    if (!game.launched) {
        return;
    }
    if (onGameThread()) {
        comeBack(game);
    } else {
        game.foregroundDue = true;
    }
}

void frame(float seconds) {
    HostedGame& game = hosted();
    if (!game.launched) {
        return;
    }
    if (!onGameThread()) {
        engine::logDebugTag(kTag, "onFrame came on another thread than the one that launched the game; it is "
                                  "skipped");
        return;
    }
    std::lock_guard lock(game.running);
    auto& stage = engine::Stage::shared();
    if (auto size = std::exchange(game.surfaceDue, std::nullopt)) {
        stage.setFrameSize(size->width, size->height);
    }
    if (game.foregroundDue) {
        comeBack(game);
    }
    // The window's own events: on a desktop with a display, the mouse and the close button.
    if (!game.application->pumpEvents() || game.application->isInBackground()) {
        return;
    }
    float step = engine::Stage::boundedStep(seconds);
    if (game.resumed) {
        step = 0;
        game.resumed = false;
    }
    stage.step(step);
    stage.drawFrame();
}

// Touches arrive on the host's input thread and are taken on the game's thread, in order. One
// that comes while the game is in the background is dropped, as a phone drops it, and so is one
// still queued when the game went there.
void touch(engine::TouchPhase phase, float x, float y) {
    HostedGame& game = hosted();
    const uint64_t trip = game.trips;
    if (!game.launched || game.away) {
        return;
    }
    engine::Stage::shared().post([phase, x, y, trip] {
        HostedGame& game = hosted();
        if (game.trips != trip || game.application->isInBackground()) {
            return;
        }
        auto& stage = engine::Stage::shared();
        stage.injectTouch(phase, stage.pixelsToDesign({x, y}));
    });
}

// Registered while the library loads, before the machine runs its load hook.
[[maybe_unused]] const bool registered = [] {
    jni::setAppLifecycle({load, launch, background, foreground, frame, touch});
    return true;
}();

} // namespace
