/*
 * Builds a theme picker from a setup object and hands the chosen theme back through the setup's
 * continuation. During init the base scene comes first, then the setup's hook, then the frame,
 * whose scroll row receives one button per theme. A tap goes from onButtonPressed to
 * ProcessButtonAction, which finds the theme again by the button's name, so names should be unique
 * within a setup.
 */
#include "Classes/Shell/SelectionScene.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/BottomBar.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/MenuFrame.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/Assert.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace engine;

bool SelectionScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    if (!setup_.economy) {
        unschedule(PumpKey);
    }
    // The row does not exist yet at this point, so row() is still null inside the hook.
    if (setup_.beforeBuild) {
        setup_.beforeBuild(*this);
    }
    // A mismatch is reported and the screen is built anyway from the themes that have a level.
    ENGINE_CHECK(setup_.themes.size() == setup_.requiredLevels.size(), SizeMismatch);

    const Size visible = Stage::shared().getVisibleSize();
    row_ = MenuFrame::build(*this, setup_.logo, [this] { onBackButtonPressed(); });

    const uint32_t level = PlayerProfile::getInstance()->getLevel();
    // The shorter list sets the count: five themes with four levels give four buttons.
    const size_t count = std::min(setup_.themes.size(), setup_.requiredLevels.size());
    float x = ButtonGap;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t required = setup_.requiredLevels[i];
        Ref<Button> button = makeThemeButton(setup_.themes[i], required, level >= required);
        button->setPosition(x, RowHeight / 2);
        row_->addChild(button);
        // Buttons are anchored at their left edge, and x is cut to a whole point. With a gap of 20
        // and a width of 300.5, the first stands at 20 and the next at 340. After the last button
        // x already includes a closing gap, so it serves as the content width.
        x = std::trunc(x + button->getContentSize().width + ButtonGap);
    }
    // The row scrolls only when its buttons are wider than the screen.
    row_->setInnerContainerSize({std::max(x, visible.width), RowHeight});
    return true;
}

Ref<Button> SelectionScene::makeThemeButton(const std::string& theme, uint32_t requiredLevel, bool unlocked) {
    // The pattern is only known at run time, hence fmt::runtime; a malformed one throws when the
    // button is made.
    const std::string picture = fmt::format(fmt::runtime(setup_.buttonPicture), theme);
    Ref<Button> button = Button::create(picture, picture, picture);
    button->setName(theme);
    button->setTag(setup_.buttonTag);
    button->setAnchorPoint({0, 0.5f});
    button->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    // Disabling the button is what bars a locked theme, as ProcessButtonAction does not compare
    // levels itself.
    button->setEnabled(unlocked);
    if (unlocked) {
        return button;
    }
    Ref<Picture> lock = Picture::create(setup_.lockPicture);
    lock->setAnchorPoint({0, 0});
    lock->setPosition(LockInset, LockInset);
    button->addChild(lock, 1);

    const Size lockSize = lock->getContentSize();
    Ref<Picture> bubble = Picture::create("ui/Slots/lock_pop.png");
    bubble->setAnchorPoint({0, 0.5f});
    // The lock is anchored at its lower left, so a lock 40 wide and 40 high at (10, 10) puts the
    // bubble's left edge at x 40 and its middle at y 30. The bubble tucks under the lock, which
    // has the higher z.
    bubble->setPosition(lock->getPosition() + Vec2{lockSize.width - BubbleOverlap, lockSize.height / 2});
    button->addChild(bubble);

    Ref<Label> text =
        Label::createWithTTF(fmt::format(LevelText, requiredLevel), "fonts/Berlin.ttf", BubbleTextSize);
    text->setAnchorPoint({0.5f, 0.5f});
    const Size bubbleSize = bubble->getContentSize();
    text->setPosition(bubbleSize.width / 2, bubbleSize.height / 2);
    bubble->addChild(text);
    return button;
}

void SelectionScene::onEnter() {
    BaseScene::onEnter();
    AudioManager::getInstance()->PlayBackgroundMusic(HomeMusic);
}

void SelectionScene::onBackButtonPressed() {
    Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::MainMenu, ""));
}

void SelectionScene::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void SelectionScene::ProcessButtonAction(Button* button) {
    const auto found = std::find(setup_.themes.begin(), setup_.themes.end(), button->getName());
    // A setup without a continuation is allowed, and its buttons then do nothing.
    if (found != setup_.themes.end() && setup_.chosen) {
        // A copy: the continuation may replace this scene and its setup with it.
        const std::string theme = *found;
        setup_.chosen(theme, button);
    }
}
