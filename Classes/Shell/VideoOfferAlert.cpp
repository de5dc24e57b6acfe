/*
 * Lays out the offer's two buttons over its picture and turns a tap on the watch button into a
 * video request.
 */
#include "Classes/Shell/VideoOfferAlert.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ShellServices.h"

using namespace engine;

namespace {
// Set on the popup's top right corner, this anchor leaves a quarter of the close button
// overhanging each edge.
constexpr Vec2 kCloseAnchor{0.75f, 0.75f};
// Fractions of the popup's size: on a 600 by 400 picture the watch button sits at (300, 60).
constexpr Vec2 kWatchAt{0.5f, 0.15f};
} // namespace

bool VideoOfferAlert::build(const char* background, int32_t offer) {
    offer_ = offer;
    Ref<Picture> back = setBackground(background);
    const Size size = getContentSize();
    addButton(back.get(), "ui/MainMenu/close_button.png", "close", kCloseAnchor, {size.width, size.height});
    addButton(back.get(), "ui/MainMenu/popup_menu/watch.png", "rewards", {0.5f, 0.5f},
              {kWatchAt.x * size.width, kWatchAt.y * size.height});
    closeOnTapOutside();
    return true;
}

void VideoOfferAlert::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "close") {
        hide();
    } else if (name == "rewards") {
        hide();
        callService(shellServices().playRewardedVideo, "Rewarded videos");
        // AdmobChartboost::payFinishedVideo reads this value to choose what the finished video
        // pays.
        PlayerProfile::getInstance()->setRewardedPopupScreen(offer_);
    }
}
