/*
 * Builds the rating prompt and handles its two buttons. The profile's rating flag ties both halves
 * together: it picks the background when the prompt is built and decides on a tap whether coins
 * are paid.
 */
#include "Classes/Shell/RatemeAlert.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/Label.h"

using namespace engine;

// Gives an empty Ref when either construction or build fails, so callers must test it before show.
Ref<RatemeAlert> RatemeAlert::create(const std::string& text) {
    Ref<RatemeAlert> alert = make<RatemeAlert>();
    return alert && alert->build(text) ? alert : Ref<RatemeAlert>();
}

bool RatemeAlert::build(const std::string& text) {
    // The reward background promises the coins until they have been paid.
    const bool rewarded = PlayerProfile::getInstance()->isUserGivenRating();
    Ref<Picture> background =
        setBackground(rewarded ? "ui/MainMenu/popup_back.png" : "ui/MainMenu/popup_back_5000.png");
    const Size size = getContentSize();
    // The anchor is the button's upper right corner, placed at 68% of the width and 84% of the
    // height of the background picture.
    addButton(background.get(), "ui/MainMenu/close_button.png", "close", {1, 1},
              {34.0f / 50 * size.width, 42.0f / 50 * size.height});
    addButton(background.get(), "ui/MainMenu/btnRateme2.png", "rateme", {0.5f, 0.5f},
              {0.5f * size.width, 0.37f * size.height});
    Ref<Label> label =
        Label::createWithTTF(text, "fonts/Berlin.ttf", 48, {0.8f * size.width, 0.8f * size.height},
                             TextAlign::Center, VerticalAlign::Center);
    label->setPosition(size.width / 2, size.height / 2);
    background->addChild(label);
    closeOnTapOutside();
    return true;
}

void RatemeAlert::show(Node* node) {
    attachCentred(node, PopupZ);
}

void RatemeAlert::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "close") {
        hide();
    } else if (name == "rateme") {
        hide();
        callService(shellServices().rateMe, "The store's rating page");
        PlayerProfile& profile = *PlayerProfile::getInstance();
        // The profile is read again at the tap rather than remembered from build, so a prompt
        // built before the flag was set still pays nothing after it.
        if (!profile.isUserGivenRating()) {
            // The flag goes first, so that the reward is paid at most once.
            profile.setUserGivenRating();
            BaseScene::creditPlayer(RewardCoins, 0);
        }
    }
}
