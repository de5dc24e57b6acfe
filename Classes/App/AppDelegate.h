#pragma once
// The application object: start-up, and the game's going to the background and coming back.

#include "platform/engine/Application.h"

#include <cstdint>

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

    // Hands the push-notification token to the backend.
    void onPushToken(const std::string& token);

    // Detaches every listener of the realtime room client.
    static void uninstallRealtime();

    // The absence after which the game restarts at the loading screen.
    static constexpr int32_t kRestartAfterSeconds = 300;
    static constexpr int32_t kOnlineRestartAfterSeconds = 60;

protected:
    // Whether the data folder is still this game's: a host that holds it locked checks the lock,
    // and writes the folder again when it was removed. False when another game holds it now: this
    // one then writes nothing into it and stops.
    virtual bool keepDataFolder() { return true; }

private:
    // The profile is saved and its snapshot sent before the game may end.
    void saveBeforeLeaving(bool sync);

    // The game clock when the game last went to the background.
    int32_t backgroundTime = 0;
    bool inBackground = false;
};
