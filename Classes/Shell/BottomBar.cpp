/*
 * Builds the bar once in init and then lets a half-second timer switch its middle between two
 * states, the coin to tap and the countdown. The state is derived anew on each beat from the clock
 * and the profile's DAILY_BONUS_TIME, so nothing has to tell the bar when a chest was opened. The
 * buttons share one listener, which passes through handleButtonTouch to ProcessButtonAction, where
 * the button's name picks the action.
 */
#include "Classes/Shell/BottomBar.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/ChestsView.h"
#include "Classes/Shell/ShellServices.h"
#include "hostbridge/Platform.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/IntervalActions.h"

#include <array>
#include <fmt/format.h>

using namespace engine;

namespace {
// The slot's centre line; the coin stands on it and the countdown is centred on it.
constexpr float kSlotY = 63;
constexpr float kCollectY = 27;
constexpr Size kCoinWindow{510, 255};
constexpr Color3B kShineTint{255, 227, 72};

struct SideButton {
    const char* name;
    const char* picture;
    Vec2 anchor;
    // From the bar's centre.
    float offset;
};
// The anchors make each offset an edge of its button: the outer two end at 601 either side of the
// centre, and the inner two stop at 255, leaving a gap of 510, the width of the coin window.
constexpr std::array<SideButton, 4> kSideButtons{{
    {"tournament", "ui/MainMenu/leaderboard_button.png", {0, 0}, -601},
    {"buy_coins", "ui/MainMenu/buy_coins.png", {1, 0}, -255},
    {"rateus", "ui/MainMenu/gifts_button.png", {0, 0}, 255},
    {"profile", "ui/MainMenu/profile_button.png", {1, 0}, 601},
}};
} // namespace

Ref<BottomBar> BottomBar::create() {
    return make<BottomBar>();
}

bool BottomBar::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    Ref<Picture> background = Picture::create("ui/MainMenu/bottombar.png");
    background->setAnchorPoint({0, 0});
    background->setCascadeOpacityEnabled(true);
    addChild(background);
    const Size size = background->getContentSize();
    const float middle = size.width / 2;

    auto wire = [this](const Ref<Button>& button) {
        button->addTouchEventListener(
            [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    };
    for (const SideButton& side : kSideButtons) {
        Ref<Button> button = Button::create(side.picture, side.picture);
        // ProcessButtonAction compares this name, so a name changed in one place must change in
        // the other.
        button->setName(side.name);
        button->setAnchorPoint(side.anchor);
        button->setPosition(middle + side.offset, 0);
        wire(button);
        background->addChild(button);
    }

    Ref<Picture> slot = Picture::create("ui/MainMenu/coin_slot.png");
    slot->setPosition(middle, kSlotY);
    background->addChild(slot);
    // The bar keeps plain pointers to its parts; they stay valid because the parts remain attached
    // beneath it.
    coinSlot_ = slot.get();

    // The window's bottom edge lies on the slot's centre line, so the coin seems to stand in it.
    Ref<Clip> window = Clip::create(kCoinWindow);
    window->setAnchorPoint({0, 0});
    window->setPosition(middle - kCoinWindow.width / 2, kSlotY);
    background->addChild(window);
    coinWindow_ = window.get();

    const Vec2 windowBottom{kCoinWindow.width / 2, 0};
    Ref<Button> coin = Button::create("ui/MainMenu/big_coin.png", "ui/MainMenu/big_coin.png");
    coin->setName("coin");
    coin->setAnchorPoint({0.5f, 0});
    coin->setPosition(windowBottom);
    wire(coin);
    // Drawn at 1, above the shines at 0, so the coin covers their middle.
    window->addChild(coin, 1);

    Ref<Picture> collect = Picture::create("ui/MainMenu/collect_label.png");
    collect->setPosition(middle, kCollectY);
    background->addChild(collect);
    collectLabel_ = collect.get();

    for (size_t i = 0; i < shines_.size(); ++i) {
        Ref<Picture> shine = Picture::create("ui/MainMenu/shine.png");
        shine->setPosition(windowBottom);
        shine->setAdditiveBlending(true);
        shine->setColor(kShineTint);
        // Only the second shine is mirrored, so that the copies of one picture do not look alike.
        shine->setFlippedX(i == 1);
        window->addChild(shine, 0);
        shines_[i] = shine.get();
    }

    Ref<Label> countdown = Label::createWithTTF("00:00:00", "fonts/Berlin.ttf", 64);
    countdown->setPosition(middle, kSlotY);
    background->addChild(countdown);
    countdown_ = countdown.get();

    setContentSize(size);
    setAnchorPoint({0.5f, 0});
    // Runs once by hand so that the bar never shows the placeholder text or both states at once
    // before the first beat. It uses the part pointers unchecked, so it must follow their
    // creation.
    refreshCountdown(0);
    schedule([this](float elapsed) { refreshCountdown(elapsed); }, RefreshSeconds, "daily_bonus_timer");
    return true;
}

void BottomBar::refreshCountdown(float) {
    // Unsigned on purpose: a stored time ahead of the clock gives a huge difference and frees the
    // coin rather than locking it.
    const uint32_t now = static_cast<uint32_t>(Platform::unixTime());
    // With no stored time the default 0 makes the difference the whole clock value, so the coin is
    // ready at once. A stored time 100 seconds ahead gives 4294967196, which is ready too.
    const uint32_t elapsed = now - PlayerProfile::getInstance()->getUIntValue("DAILY_BONUS_TIME", 0);
    // The comparison is strict: at 3600 seconds the countdown still shows 00:00:00, and the coin
    // appears from 3601.
    const bool ready = elapsed > BonusSeconds;
    coinWindow_->setVisible(ready);
    turnShines(ready);
    collectLabel_->setVisible(ready);
    coinSlot_->setVisible(ready);
    countdown_->setVisible(!ready);
    if (!ready) {
        // Cannot wrap below zero, since this branch has elapsed at 3600 or less.
        countdown_->setString(getTimeString(BonusSeconds - elapsed));
    }
}

void BottomBar::turnShines(bool on) {
    // Hidden, they would go on turning for nobody and keep the frame loop from ever sleeping.
    if (on == shinesTurning_) {
        return;
    }
    shinesTurning_ = on;
    // Clears the endless actions. The shines keep the angle and scale they had, and the next start
    // goes on from there.
    for (Picture* shine : shines_) {
        shine->stopAllActions();
    }
    if (!on) {
        return;
    }
    // The first two turn against each other at different speeds, 36 and 45 degrees a second, while
    // the third pulses in a cycle of 0.65 seconds.
    shines_[0]->runAction(RepeatForever::create(RotateBy::create(10, 360)));
    shines_[1]->runAction(RepeatForever::create(RotateBy::create(8, -360)));
    shines_[2]->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.3f, 0.9f), DelayTime::create(0.25f)})));
}

std::string BottomBar::getTimeString(uint32_t seconds) {
    // 3599 gives 00:59:59 and 3661 gives 01:01:01.
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 3600 % 60);
}

void BottomBar::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void BottomBar::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    ShellServices& services = shellServices();
    if (name == "tournament") {
        callService(services.showTournaments, "The tournaments", this);
    } else if (name == "buy_coins") {
        callService(services.showShop, "The shop", this, ShopZ);
    } else if (name == "coin") {
        // Opening the popup does not restart the hour. ChestsView stores the time when a chest is
        // tapped, and the coin gives way to the countdown on the next beat.
        if (Ref<ChestsView> chests = ChestsView::create(ChestsView::HourlyBonus, {})) {
            chests->show(this);
        }
    } else if (name == "rateus") {
        callService(services.rateMe, "The store's rating page");
    } else if (name == "profile") {
        callService(services.showFriends, "The friends screen", this);
    }
}
