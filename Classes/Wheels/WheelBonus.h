#pragma once
// The free daily wheel. The main menu shows it when a day has passed since the last wheel prize; it
// has no close button and stays until it has been spun. Its prize is credited when the turn ends,
// and then it hands over to the mega wheel in the same scene.

#include "Classes/Wheels/PrizeWheel.h"

class WheelBonus : public PrizeWheel {
public:
    static constexpr Look DailyLook{"ui/Wheel/wheelbonus_back.png",
                                    "ui/Wheel/wheelbonus_wheel.png",
                                    "ui/Wheel/wheelbonus_button.png",
                                    "ui/Wheel/wheelbonus_finger.png",
                                    {693, 358}};
    static constexpr auto& payouts = WheelPrizes::dailyPayouts;
    static constexpr float RainIntensity = 1.0f;

    static engine::Ref<WheelBonus> create();
    std::string className() const override { return "WheelBonus"; }

    void SpinWheel() override;

protected:
    bool init() override;
    void onTurnEnded() override;
};
