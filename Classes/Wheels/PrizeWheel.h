#pragma once
// What the daily wheel and the mega wheel share: a modal popup centred on the window with a wheel
// of fourteen prize segments, the pointer at its top, a hub button named "spin", and one seven-second
// turn that stops the drawn segment under the pointer. Each wheel says what a spin costs and what
// happens once its prize is credited.

#include "Classes/Wheels/Rules/WheelPrizes.h"
#include "platform/engine/Button.h"
#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Scene.h"

#include <array>
#include <cstdint>
#include <string>

class PrizeWheel : public engine::Node {
public:
    static constexpr int32_t PopupZ = 11000;
    static constexpr float FadeInSeconds = 0.3f;
    static constexpr char SpinMusic[] = "music/SlotsSound/Spining";
    static constexpr char LabelFont[] = "fonts/Berlin.ttf";
    static constexpr float LabelSize = 26;
    static constexpr int32_t OverlayZ = 2;
    // The credited popup lingers this long, then fades out over FadeOutSeconds.
    static constexpr float LingerSeconds = 2;
    static constexpr float FadeOutSeconds = 0.5f;

    // The pictures and the axle of one wheel.
    struct Look {
        const char* background;
        const char* wheel;
        const char* button;
        const char* finger;
        engine::Vec2 centre;
    };

    // The prize said on the popup once it is credited: "You won 1,000 Coins", "You won 1 Gem".
    static std::string prizeText(uint32_t amount, bool gems);

    // The nearest scene up the node's parent chain, or null.
    static engine::Scene* findScene(engine::Node* node);
    // Adds the popup at the window centre of the node's scene and fades it in; nothing outside a scene.
    void show(engine::Node* node);

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    virtual void ProcessButtonAction(engine::Button* button);
    virtual void SpinWheel() = 0;

    bool hasSpun() const { return spun; }
    float getTargetAngle() const { return targetAngle; }
    uint32_t getPrizeAmount() const { return prizeAmount; }
    bool isPrizeGems() const { return prizeIsGems; }
    engine::Picture* getWheel() const { return wheel; }
    engine::Picture* getBackground() const { return background; }

protected:
    // Builds the layout; the labels show each segment's prize of `prizes`.
    bool build(const Look& look, const std::array<WheelPrize, WheelPrizes::segmentCount>& prizes);
    // Draws the segment, swaps the music and starts the turn; `prizes` gives what it is worth.
    void startTurn(const std::array<WheelPrize, WheelPrizes::segmentCount>& prizes, uint32_t multiplier);
    // Credits the prize, stamps the wheel time, saves and says over the hub what was won; the popup
    // then ends its own way.
    void creditPrize();
    virtual void onTurnEnded() = 0;

    engine::Picture* background = nullptr;
    engine::Picture* wheel = nullptr;
    engine::Picture* pointer = nullptr;
    bool spun = false;
    float targetAngle = 0;
    uint32_t prizeAmount = 0;
    bool prizeIsGems = false;
    std::string musicBeforeSpin;
    engine::Vec2 prizeWordsAt;
};
