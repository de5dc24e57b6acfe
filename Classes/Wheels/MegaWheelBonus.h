#pragma once
// The paid wheel that follows the daily one: the same segments, every prize fifteen times larger,
// for 25 gems a spin. It can be closed until the paid turn has started; without the gems an alert
// offers the shop.

#include "Classes/Wheels/PrizeWheel.h"

class MegaWheelBonus : public PrizeWheel {
public:
    static constexpr Look MegaLook{"ui/Wheel/mega_wheelbonus_back.png",
                                   "ui/Wheel/mega_wheelbonus_wheel.png",
                                   "ui/Wheel/mega_wheelbonus_button.png",
                                   "ui/Wheel/mega_wheelbonus_finger.png",
                                   {696, 394}};
    static constexpr auto& payouts = WheelPrizes::megaPayouts;
    static constexpr float RainIntensity = 3.0f;
    static constexpr float HideSeconds = 0.25f;
    // The close button sits this share of the wheel's width right of and above the centre.
    static constexpr float CloseRight = 0.5f;
    static constexpr float CloseUp = 0.38f;
    static constexpr engine::Vec2 ArrowCorner{649, 374};
    static constexpr char NotEnoughGems[] = "You have not enough gems!\nBuy gems now?";

    static engine::Ref<MegaWheelBonus> create();
    std::string className() const override { return "MegaWheelBonus"; }

    void ProcessButtonAction(engine::Button* button) override;
    void SpinWheel() override;
    void hide();

protected:
    bool init() override;
    void onTurnEnded() override;
};
