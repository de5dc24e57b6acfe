#pragma once
// The hub of the game: a row of six game buttons between the header and footer bars. After its
// entry it offers the social connect popup, the rate prompt, the sign-up and the daily wheel as
// their rules say, and checks the entered tournaments at once and every 30 s.

#include "Classes/Shell/BaseScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/Scene.h"

class MainMenuScene : public BaseScene {
public:
    static constexpr float TournamentCheckSeconds = 30;
    static constexpr uint32_t WheelSeconds = 86400;

    // Main menus built in this process, restarts included; never stored.
    static int32_t openedTimes;

    // Which popups a visit offers, from the visit count, the launch count, the account and the
    // clock.
    struct Offers {
        bool facebook = false;
        bool rateMe = false;
        bool signup = false;
        bool wheel = false;
    };
    static Offers offersFor(int32_t visit, int64_t launchCount, bool hasAccount, uint32_t wheelTime,
                            uint32_t now);

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<MainMenuScene> create();
    ~MainMenuScene() override;
    std::string className() const override { return "MainMenuScene"; }

    void onEnter() override;
    void onTransitionFinished() override;

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    void CheckTournamentsResults(float elapsed);

protected:
    bool init() override;
};
