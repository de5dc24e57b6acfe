#pragma once
// The one way between the main menu, the selection scenes and the games: the title and a looping
// animation over the menu background for half a second, a save of the profile, then the target.

#include "Classes/Shell/BaseScene.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <string>

class LoadingSplash : public BaseScene {
public:
    enum TargetSceneType : int32_t {
        MainMenu = 0,
        SlotsThemes = 1,
        SlotsGame = 2,
        SlotsTournament = 3,
        RouletteCities = 4,
        RouletteGame = 5,
        BaccaratCities = 6,
        BaccaratGame = 7,
        BlackjackCities = 8,
        BlackjackGame = 9,
        CasinowarCities = 10,
        CasinowarGame = 11,
        CapsaCities = 12,
        CapsaLobby = 13,
    };

    static constexpr float WaitSeconds = 0.5f;
    static constexpr float FrameSeconds = 0.1f;
    static constexpr int32_t MaxFrames = 99;
    static constexpr float TitleSize = 64;

    static engine::Ref<engine::Scene> createScene(TargetSceneType target, const std::string& parameter);
    static engine::Ref<LoadingSplash> create();
    std::string className() const override { return "LoadingSplash"; }

    void update(float dt) override;
    size_t frameCount() const { return frames_; }

protected:
    bool init() override;

private:
    engine::Ref<engine::Scene> buildTarget() const;

    float timeLeft_ = WaitSeconds;
    TargetSceneType target_ = MainMenu;
    std::string parameter_;
    size_t frames_ = 0;
};
