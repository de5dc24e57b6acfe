#pragma once
// The strip along the bottom of the menu, the selection screens and the lobby: the shop, rating,
// tournaments and profile buttons, and in the middle the hourly bonus, a coin in a slot that opens
// the three chests once an hour and a countdown while the hour runs.

#include "platform/engine/Button.h"
#include "platform/engine/Clip.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"

#include <array>
#include <cstdint>
#include <string>

class BottomBar : public engine::Node {
public:
    static constexpr uint32_t BonusSeconds = 3600;
    static constexpr float RefreshSeconds = 0.5f;
    static constexpr int32_t ShopZ = 10000;

    static engine::Ref<BottomBar> create();
    std::string className() const override { return "BottomBar"; }

    void onButtonPressed(engine::Button* sender, engine::ButtonEvent event);
    void ProcessButtonAction(engine::Button* button);
    // Shows the coin once the hour is over, else the countdown.
    void refreshCountdown(float elapsed);
    static std::string getTimeString(uint32_t seconds);

    bool isBonusReady() const { return coinWindow_ && coinWindow_->isVisible(); }
    engine::Label* countdownLabel() const { return countdown_; }

protected:
    bool init() override;

private:
    // The shines of the coin window turn only while it shows.
    void turnShines(bool on);

    engine::Clip* coinWindow_ = nullptr;
    std::array<engine::Picture*, 3> shines_{};
    bool shinesTurning_ = false;
    engine::Picture* collectLabel_ = nullptr;
    engine::Picture* coinSlot_ = nullptr;
    engine::Label* countdown_ = nullptr;
};
