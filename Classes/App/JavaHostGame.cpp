// The game inside the library that a Java host loads. The load hook creates the application
// object; the activity then launches it with its surface and folders, asks for one frame at a
// time and sends it to the background and back, all from the thread that draws (the game's
// thread), and hands it the player's touches from whatever thread they arrive on.
//
// The settings are the built-in ones, over which a "settings.toml" in the writable folder may lay
// its own, as the desktop's --config does.

#include "Classes/App/AppDelegate.h"
#include "Classes/App/AppWiring.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"
#include "platform/engine/VideoDriver.h"
#include "platform/jni/AppLifecycle.h"

#include <filesystem>
#include <memory>
#include <thread>

namespace {

constexpr const char* kTag = "main";
constexpr const char* kSettingsFile = "settings.toml";
constexpr const char* kLoopback = "127.0.0.1";

struct HostedGame {
    std::unique_ptr<AppDelegate> application;
    std::thread::id gameThread;
    bool launched = false;
    // The first frame after coming back is no game time, as the desktop loop has it.
    bool resumed = false;
};

HostedGame& hosted() {
    static HostedGame game;
    return game;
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

// A call that the activity must make from the game's thread came from another: it is carried out
// there, before the next frame, rather than beside a frame in progress.
bool onGameThread(const char* call, void (*again)()) {
    if (std::this_thread::get_id() == hosted().gameThread) {
        return true;
    }
    engine::logDebugTag(kTag, "{} came on another thread than the game's; it waits for the next frame", call);
    engine::Stage::shared().post(again);
    return false;
}

void load() {
    hosted().application = std::make_unique<AppDelegate>();
}

void launch(const jni::LaunchRequest& request) {
    HostedGame& game = hosted();
    if (!game.application) {
        return;
    }
    if (game.launched) {
        // The activity was made again around the running game: only its surface may differ.
        engine::logDebugTag(kTag, "onLaunch: the game runs already; the surface is {}x{}", request.width,
                            request.height);
        engine::Stage::shared().setFrameSize(request.width, request.height);
        return;
    }
    game.gameThread = std::this_thread::get_id();
    app::GameSetup setup;
    setup.dataDirectory = request.writablePath;
    setup.resourceRoot = request.resourcePath;
    setup.settings = settingsIn(setup.dataDirectory);
    setup.serverAddress = setup.settings.serverAddress.empty() ? kLoopback : setup.settings.serverAddress;
    std::error_code made;
    std::filesystem::create_directories(setup.dataDirectory, made);
    std::string error;
    if (!app::wireGame(setup, error)) {
        engine::logInfo("The game cannot start: {}", error);
        return;
    }
    engine::drawOffscreenWithoutDisplay();
    engine::WindowOptions window;
    window.width = request.width;
    window.height = request.height;
    if (!game.application->launch(window)) {
        engine::logInfo("The game did not launch");
        return;
    }
    game.launched = true;
}

void background() {
    if (hosted().launched && onGameThread("onBackground", background)) {
        hosted().application->enterBackground();
    }
}

void foreground() {
    HostedGame& game = hosted();
    if (game.launched && onGameThread("onForeground", foreground)) {
        game.resumed = game.application->isInBackground();
        game.application->enterForeground();
    }
}

void frame(float seconds) {
    HostedGame& game = hosted();
    if (!game.launched) {
        return;
    }
    if (std::this_thread::get_id() != game.gameThread) {
        engine::logDebugTag(kTag, "onFrame came on another thread than the game's; it is skipped");
        return;
    }
    // The window's own events: on a desktop with a display, the mouse and the close button.
    if (!game.application->pumpEvents() || game.application->isInBackground()) {
        return;
    }
    if (game.resumed) {
        seconds = 0;
        game.resumed = false;
    }
    auto& stage = engine::Stage::shared();
    stage.step(seconds);
    stage.drawFrame();
}

// Touches arrive on the host's input thread and are taken on the game's thread, in order.
void touch(engine::TouchPhase phase, float x, float y) {
    engine::Stage::shared().post([phase, x, y] {
        if (!hosted().launched || hosted().application->isInBackground()) {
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
