/*
 * Puts the paid wheel on the shared popup and decides when a spin may start or the popup may
 * close. Presses arrive at ProcessButtonAction through the base class's onButtonPressed. A spin is
 * paid for first, then startTurn draws the prize and sets spun, which from then on blocks both
 * closing and a second payment. When the turn ends the prize is credited and the popup removes
 * itself.
 */
#include "Classes/Wheels/MegaWheelBonus.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/CoinsRainView.h"
#include "Classes/Shell/MessageAlert.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"

using namespace engine;

namespace {
constexpr int32_t AlertAboveWheel = 100;
// The shop stands just above the wheel and below the alert that opened it.
constexpr int32_t ShopAboveWheel = 1;
} // namespace

Ref<MegaWheelBonus> MegaWheelBonus::create() {
    return make<MegaWheelBonus>();
}

bool MegaWheelBonus::init() {
    if (!Node::init()) {
        return false;
    }
    // The labels show what is credited: the base amounts times the multiplier.
    std::array<WheelPrize, WheelPrizes::segmentCount> shown = payouts;
    // Works on a copy because startTurn takes the unmultiplied payouts and multiplies them itself.
    // A base of 1,000 coins is labelled 15,000, and 3 gems 45.
    for (WheelPrize& prize : shown) {
        prize.amount *= WheelPrizes::megaMultiplier;
    }
    if (!build(MegaLook, shown)) {
        return false;
    }
    // background and wheel are null until build has set them, so the close button and arrow have
    // to come after it.
    const Size back = background->getContentSize();
    const float wheelWidth = wheel->getContentSize().width;
    Ref<Button> close = Button::create("ui/Wheel/mega_close.png");
    close->setPressedActionEnabled(false);
    close->setName("close");
    close->setAnchorPoint({0.5f, 0.5f});
    close->setPosition(back.width / 2 + wheelWidth * CloseRight, back.height / 2 + wheelWidth * CloseUp);
    close->setCascadeOpacityEnabled(true);
    close->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    background->addChild(close);

    Ref<Picture> arrow = Picture::create("ui/Wheel/mega_arrow.png");
    arrow->setAnchorPoint({1, 0});
    arrow->setPosition(ArrowCorner);
    background->addChild(arrow);
    return true;
}

void MegaWheelBonus::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "close") {
        // Closing during the paid turn would throw away the prize the gems were spent on.
        if (spun) {
            return;
        }
        // Disabled first, so that a second press during the fade does not start another one.
        button->setEnabled(false);
        hide();
    } else if (name == "spin") {
        SpinWheel();
    }
}

void MegaWheelBonus::hide() {
    runAction(
        Sequence::create({Ease::create(Easing::SineIn, FadeOut::create(HideSeconds)), RemoveSelf::create()}));
}

void MegaWheelBonus::SpinWheel() {
    if (spun) {
        return;
    }
    if (!WheelPrizes::canPayMegaSpin(PlayerProfile::getInstance()->getGems())) {
        const int32_t z = getLocalZOrder();
        Ref<MessageAlert> alert = MessageAlert::create(
            NotEnoughGems, false, "OK",
            [wheel = Ref<MegaWheelBonus>(this), z] {
                // The captured Ref keeps the wheel alive for as long as the alert holds this
                // callback.
                callService(shellServices().showShop, "The shop", wheel.get(), z + ShopAboveWheel);
            },
            "Cancel", {}, false, 0);
        if (alert) {
            alert->show(this, z + AlertAboveWheel);
        }
        return;
    }
    // The cast comes before the minus: negating the unsigned 25 would wrap to 4294967271.
    BaseScene::creditPlayer(0, -static_cast<int32_t>(WheelPrizes::megaSpinPrice));
    startTurn(payouts, WheelPrizes::megaMultiplier);
}

void MegaWheelBonus::onTurnEnded() {
    creditPrize();
    Ref<CoinsRainView> rain = CoinsRainView::create(RainIntensity);
    if (rain) {
        rain->show(this);
    }
    runAction(Sequence::create(
        {DelayTime::create(LingerSeconds), FadeOut::create(FadeOutSeconds), RemoveSelf::create()}));
}
