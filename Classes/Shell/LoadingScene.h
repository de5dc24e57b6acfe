#pragma once
// The first scene of every start: the studio logo for at least two seconds while the backend login
// runs, then a cross-fade to the main menu. A failed login shows an alert with a retry button and
// the logo stays until a login succeeds.

#include "Classes/Shell/BaseScene.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Scene.h"

class LoadingScene : public BaseScene {
public:
    static constexpr float LogoSeconds = 2.0f;
    static constexpr float FirstLoginDelay = 2.5f;
    static constexpr float RetryDelay = 0.5f;
    static constexpr int32_t FacebookAttempts = 3;
    static constexpr char ConnectionErrorText[] =
        "Can't connect to game server. Check you Internet connection and try again.";

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<LoadingScene> create();
    std::string className() const override { return "LoadingScene"; }
    ~LoadingScene() override;

    // One login attempt: by social token while one is stored and attempts are left, else by
    // device id.
    void connectPlayfab(float elapsed);
    void onReady(const engine::CustomEvent& event);
    void onConnectionError(const engine::CustomEvent& event);
    void update(float dt) override;

    int32_t attemptsLeft() const { return attemptsLeft_; }
    bool isReady() const { return ready_; }

protected:
    bool init() override;

private:
    void loginWithDevice();
    void loginWithFacebookToken();

    float timeLeft_ = LogoSeconds;
    bool ready_ = false;
    int32_t attemptsLeft_ = FacebookAttempts;
    engine::EventCenter::ListenerId errorListener_ = 0;
    engine::EventCenter::ListenerId readyListener_ = 0;
};
