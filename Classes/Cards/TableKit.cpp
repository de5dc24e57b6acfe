/*
 * Builds a card table's button row and chip column and animates stacks of coins across the felt.
 * Both builders attach their nodes to the parent they are given and return the same nodes for
 * later use. Both flights derive their duration from the distance, so a stack keeps its speed
 * however far it goes, and click on arrival.
 */
#include "Classes/Cards/TableKit.h"

#include "Classes/Shell/AudioManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"

#include <cmath>

using namespace engine;

std::vector<Button*> TableKit::buildButtonRow(Node& row, const std::string& folder,
                                              const std::vector<std::string>& names, bool pressedPictures,
                                              const ButtonListener& listener) {
    std::vector<Button*> buttons;
    float width = 0;
    for (const std::string& name : names) {
        const std::string normal = folder + "/" + name + "_button.png";
        const std::string pressed = pressedPictures ? folder + "/" + name + "_button_pressed.png" : normal;
        Ref<Button> button = Button::create(normal, pressed, normal);
        button->setName(name);
        button->addTouchEventListener(listener);
        // The row keeps the button alive from here on; the returned pointers own nothing.
        row.addChild(button);
        buttons.push_back(button.get());
        width += button->getContentSize().width;
    }
    // Two buttons 100 wide with a gap of 10 start at -105, which puts their centres at -55 and 55.
    float x = -(width + ButtonGap * static_cast<float>(buttons.size() - 1)) / 2;
    for (Button* button : buttons) {
        button->setPosition(x + button->getContentSize().width / 2, 0);
        x += button->getContentSize().width + ButtonGap;
    }
    return buttons;
}

std::vector<Ref<CoinToken>> TableKit::buildChipColumn(Node& column, const std::vector<int32_t>& values,
                                                      const CoinToken::Callback& callback) {
    std::vector<Ref<CoinToken>> chips;
    for (size_t i = 0; i < values.size(); ++i) {
        Ref<CoinToken> chip =
            CoinToken::create(values[i], CoinToken::DraggableToken, static_cast<int32_t>(i), nullptr);
        chip->setCallback(callback);
        const Size size = chip->getContentSize();
        // Chips 80 high sit at y 48, 128 and 208, so `values` must run from the cheapest up.
        chip->setPosition(size.width * ChipColumnX, size.height * (static_cast<float>(i) + ChipColumnY));
        column.addChild(chip);
        chips.push_back(chip);
    }
    return chips;
}

namespace {
void playClick() {
    AudioManager::getInstance()->PlaySoundEffect("music/Sounds/effect", false);
}

// `to` is in the coordinates of the stack's parent. From (0, 0) to (300, 400) at speed 1000 takes
// 0.5 seconds.
float flightSeconds(const CoinToken* stack, Vec2 to, float speed) {
    const Vec2 from = stack->getPosition();
    return std::hypot(to.x - from.x, to.y - from.y) / speed;
}
} // namespace

void TableKit::flyAway(CoinToken* stack, Vec2 to, float speed) {
    stack->setEnabled(false);
    stack->runAction(Sequence::create({MoveTo::create(flightSeconds(stack, to, speed), to),
                                       CallFunc::create(playClick), RemoveSelf::create()}));
}

// Unlike after flyAway, the stack stays on its parent.
void TableKit::glideTo(CoinToken* stack, Vec2 to) {
    stack->runAction(Sequence::create(
        {MoveTo::create(flightSeconds(stack, to, FlySpeed), to), CallFunc::create(playClick)}));
}
