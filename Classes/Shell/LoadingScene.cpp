/*
 * Shows the logo while the player is logged in, then moves to the main menu. init starts the frame
 * updates, listens for the ready and error events and schedules the first connectPlayfab. That
 * method chooses between the social login and the device login, and the outcome comes back as an
 * event: onReady sets a flag that update waits for, while onConnectionError offers another try.
 */
#include "Classes/Shell/LoadingScene.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/MainMenuScene.h"
#include "Classes/Shell/MessageAlert.h"
#include "platform/engine/Log.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Transition.h"

#include <fmt/format.h>

using namespace engine;

namespace {
constexpr char kReadyEvent[] = "PLAYFAB_READY";
constexpr char kErrorEvent[] = "PLAYFAB_LOGIN_ERROR";
constexpr int32_t kAlertZ = 100;
} // namespace

Ref<Scene> LoadingScene::createScene() {
    Ref<Scene> scene = Scene::create();
    scene->addChild(create());
    return scene;
}

Ref<LoadingScene> LoadingScene::create() {
    return make<LoadingScene>();
}

LoadingScene::~LoadingScene() {
    EventCenter::shared().removeListener(errorListener_);
    EventCenter::shared().removeListener(readyListener_);
}

bool LoadingScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    attemptsLeft_ = FacebookAttempts;
    ready_ = false;
    const Size win = Stage::shared().getWinSize();
    Ref<Picture> logo = Picture::create("ui/wrenhaze_logo.png");
    logo->setPosition(win.width / 2, win.height / 2);
    addChild(logo, 0);
    timeLeft_ = LogoSeconds;
    scheduleUpdate();
    // Bound to this node, so that no event reaches a screen that has left.
    errorListener_ = EventCenter::shared().addListener(
        kErrorEvent, [this](const CustomEvent& event) { onConnectionError(event); }, this);
    readyListener_ = EventCenter::shared().addListener(
        kReadyEvent, [this](const CustomEvent& event) { onReady(event); }, this);
    scheduleOnce([this](float elapsed) { connectPlayfab(elapsed); }, FirstLoginDelay, "pf_initialize");
    return true;
}

void LoadingScene::update(float dt) {
    timeLeft_ -= dt;
    // Both conditions are needed: an early login waits for the logo time, and a slow one keeps the
    // logo up. Stopping the updates first keeps the scene from being replaced twice.
    if (timeLeft_ < 0 && ready_) {
        unscheduleUpdate();
        Stage::shared().replaceScene(
            Transition::create(Transition::DefaultDuration, MainMenuScene::createScene()));
    }
}

void LoadingScene::connectPlayfab(float) {
    const std::string facebookId = PlayerProfile::getInstance()->getFBUserID();
    if (facebookId.empty() || attemptsLeft_ <= 0) {
        loginWithDevice();
        return;
    }
    // If FacebookAttempts were 3, the first call would leave 2 and could ask the player to log in.
    // The next two would leave 1 and 0 and only look for an open session, and the one after would
    // use the device login.
    --attemptsLeft_;
    const ShellServices& services = shellServices();
    if (services.facebookIsLoggedIn && services.facebookIsLoggedIn()) {
        loginWithFacebookToken();
    } else if (attemptsLeft_ == FacebookAttempts - 1 && services.facebookLogin) {
        // The answer may come on a host thread, and after this screen has gone.
        WeakRef<LoadingScene> self(this);
        services.facebookLogin([self](bool success) {
            // The weak reference is resolved inside the posted task, not in the host's callback,
            // so the screen is checked right where it is used.
            Stage::shared().post([self, success] {
                LoadingScene* scene = self.get();
                if (!scene) {
                    return;
                }
                // A failed or cancelled social login falls back to the device login, so that the
                // player is never left waiting at the logo.
                if (success) {
                    scene->loginWithFacebookToken();
                } else {
                    scene->loginWithDevice();
                }
            });
        });
    } else {
        // The count gives each retry a key of its own, different from that of the timer whose
        // callback may be running now.
        scheduleOnce([this](float elapsed) { connectPlayfab(elapsed); }, RetryDelay,
                     fmt::format("pf_initialize{}", attemptsLeft_));
    }
}

void LoadingScene::loginWithDevice() {
    // A failed call is turned into the login error event, so the player gets the same alert and
    // the same way to retry.
    if (!callService(shellServices().loginWithDeviceId, "The backend login")) {
        EventCenter::shared().dispatch(kErrorEvent);
    }
}

void LoadingScene::loginWithFacebookToken() {
    const ShellServices& services = shellServices();
    const std::string token = services.facebookAccessToken ? services.facebookAccessToken() : std::string();
    // An open session without a token cannot log in; the device login takes over.
    if (token.empty() || !services.loginWithFacebook) {
        logGame("No social access token; logging in by device");
        loginWithDevice();
        return;
    }
    services.loginWithFacebook(token);
}

void LoadingScene::onReady(const CustomEvent&) {
    // Once the login has succeeded, a late error event can no longer raise the alert. The change
    // of scene is left to update.
    EventCenter::shared().removeListeners(kReadyEvent);
    EventCenter::shared().removeListeners(kErrorEvent);
    ready_ = true;
}

void LoadingScene::onConnectionError(const CustomEvent&) {
    // Trying again goes on with the attempts still left; the count is not reset.
    Ref<MessageAlert> alert = MessageAlert::create(
        ConnectionErrorText, false, "Try Again", [this] { connectPlayfab(0); }, "", {}, false, 0);
    if (alert) {
        alert->show(this, kAlertZ);
    }
}
