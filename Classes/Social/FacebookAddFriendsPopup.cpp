/*
 * Shows a popup that offers to invite friends, or to connect when no account is linked, and to
 * share a page for a coin reward. Sharing has a cooldown, worked out from the time of the last
 * successful share in the player's profile. While it lasts, init disables the share button and a
 * repeating timer shows the time left. A successful share stamps the new time and pays the reward,
 * even if the popup has closed by then.
 */
#include "Classes/Social/FacebookAddFriendsPopup.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Social/FriendsView.h"
#include "Classes/Social/ShareManager.h"
#include "hostbridge/Platform.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr float kTimerTextSize = 32;
constexpr float kTextSize = 48;
constexpr float kActionHeightShare = 0.4f;
constexpr float kShareHeightShare = 0.25f;
constexpr float kTextBoxShare = 0.8f;
constexpr Color4B kWhite{255, 255, 255, 255};

// A player who has never shared has a stored time of 0, so the cooldown ended long ago and sharing
// is open at once.
uint32_t shareAvailableAt() {
    return PlayerProfile::getInstance()->getUIntValue(FacebookAddFriendsPopup::LastShareKey, 0) +
           FacebookAddFriendsPopup::ShareCooldownSeconds;
}

uint32_t now() {
    return static_cast<uint32_t>(Platform::unixTime());
}

} // namespace

Ref<FacebookAddFriendsPopup> FacebookAddFriendsPopup::create(const std::string& text) {
    return make<FacebookAddFriendsPopup>(text);
}

bool FacebookAddFriendsPopup::init() {
    if (!Node::init()) {
        return false;
    }
    const bool connected = !PlayerProfile::getInstance()->getFBUserID().empty();
    Ref<Picture> background =
        setBackground(connected ? "ui/Friends/fb_popup_10k.png" : "ui/Friends/fb_popup_100k.png");
    const Size size = getContentSize();
    addButton(background.get(), "ui/MainMenu/close_button.png", "close", {1, 1}, {size.width, size.height});
    if (connected) {
        addButton(background.get(), "ui/Friends/fb_invite_friends.png", "invite_friends", {0.5f, 0.5f},
                  {size.width / 2, kActionHeightShare * size.height});
    } else {
        addButton(background.get(), "ui/Friends/fb_connect.png", "fb_connect", {0.5f, 0.5f},
                  {size.width / 2, kActionHeightShare * size.height});
    }
    Ref<Button> share = addButton(background.get(), "ui/Friends/fb_invite_share.png", "invite_share",
                                  {0.5f, 0.5f}, {size.width / 2, kShareHeightShare * size.height});
    // The last picture is the disabled look, shown during the cooldown; the pressed look has none
    // of its own.
    share->loadTextures("ui/Friends/fb_invite_share.png", "", "ui/Friends/fb_invite_empty.png");
    shareButton = share.get();

    // The countdown stands right of the button's round symbol, in the rest of its face.
    const Size button = share->getContentSize();
    // For a button 300 wide and 100 high the text box is 180 by 80, and its centre is at x = 50 +
    // 250 / 2 = 175, so it spans 85 to 265.
    Ref<Label> timer = Label::createWithTTF("", kFont, kTimerTextSize,
                                            {0.9f * (button.width - button.height), 0.8f * button.height},
                                            TextAlign::Center, VerticalAlign::Center);
    timer->setTextColor(kWhite);
    timer->setOverflow(Overflow::Shrink);
    timer->setPosition(button.height / 2 + (button.width - button.height / 2) / 2, button.height / 2);
    timer->setVisible(false);
    share->addChild(timer);
    timerLabel = timer.get();

    if (now() < shareAvailableAt()) {
        shareButton->setEnabled(false);
        timerLabel->setVisible(true);
        // Fills in the text at once; otherwise the label would stay empty until the first tick.
        updateTimer(0);
        schedule([this](float dt) { updateTimer(dt); }, TimerSeconds, TimerKey);
    }

    Ref<Label> message = Label::createWithTTF(text, kFont, kTextSize,
                                              {kTextBoxShare * size.width, kTextBoxShare * size.height},
                                              TextAlign::Center, VerticalAlign::Center);
    message->setTextColor(kWhite);
    message->setPosition(size.width / 2, size.height / 2);
    background->addChild(message);

    closeOnTapOutside();
    return true;
}

void FacebookAddFriendsPopup::show(Node* node) {
    attachCentred(node, PopupZ);
}

// Buttons are told apart by the names given to them in init, so a name changed there must be
// changed here too.
void FacebookAddFriendsPopup::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "close") {
        hide();
    } else if (name == "invite_friends" || name == "fb_connect") {
        hide();
        if (auto view = FriendsView::create(FriendsView::FriendsTab)) {
            view->show(this, name == "fb_connect" ? FriendsView::ConnectAtOnce : FriendsView::NoAction);
        }
    } else if (name == "invite_share") {
        hide();
        // The popup is hidden before the share is answered and may no longer exist by then, so the
        // callback carries only a weak reference.
        WeakRef<FacebookAddFriendsPopup> self(this);
        ShareManager::getInstance()->shareURLFacebook(
            shellServices().socialPageAddress, [self](bool ok) { onSharingCompleted(self, ok); }, "");
    }
}

// Works out the remaining time afresh from the profile and the clock instead of adding up ticks,
// so late or missed ticks cause no drift. Once the end is reached it enables the button and
// cancels its own timer.
void FacebookAddFriendsPopup::updateTimer(float) {
    const uint32_t end = shareAvailableAt();
    const uint32_t current = now();
    // The comparison also protects the unsigned subtraction below, which would wrap if the end had
    // passed.
    if (end > current) {
        timerLabel->setString(getTimeString(end - current));
        return;
    }
    shareButton->setEnabled(true);
    timerLabel->setVisible(false);
    unschedule(TimerKey);
}

// Takes the popup as a weak reference because stamping and paying must happen without it too. A
// failed share leaves the stored time alone, so it starts no cooldown and pays nothing.
void FacebookAddFriendsPopup::onSharingCompleted(WeakRef<FacebookAddFriendsPopup> popup, bool ok) {
    if (!ok) {
        engine::logGame("Fail!");
        return;
    }
    engine::logGame("Success!");
    PlayerProfile::getInstance()->setUIntValue(LastShareKey, now());
    if (auto shown = popup.lock()) {
        // The timer captures a plain pointer, since a counted one stored in the popup's own
        // schedule would keep the popup alive.
        shown->schedule([raw = shown.get()](float dt) { raw->updateTimer(dt); }, TimerSeconds, TimerKey);
    }
    // Paid with or without an economy scene; the payment saves the stamped date too.
    BaseScene::creditPlayer(SHARE_FACEBOOK_REWARD_COIN, 0);
}

// Splits seconds into hours, minutes and the rest: 3725 gives 1 hour, then 125 / 60 = 2 minutes
// and 5 seconds, so "01:02:05". Hours are not wrapped into days; from 100 on they take a third
// digit.
std::string FacebookAddFriendsPopup::getTimeString(uint32_t seconds) {
    const uint32_t hours = seconds / 3600;
    const uint32_t minutes = (seconds - hours * 3600) / 60;
    const uint32_t rest = seconds - hours * 3600 - minutes * 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, rest);
}
