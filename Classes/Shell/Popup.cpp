#include "Classes/Shell/Popup.h"

#include "Classes/Shell/ButtonHandling.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Picture.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

Scene* Popup::findScene(Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* scene = dynamic_cast<Scene*>(node)) {
            return scene;
        }
    }
    return nullptr;
}

void Popup::hide() {
    if (hiding_) {
        return;
    }
    hiding_ = true;
    runAction(Sequence::create({FadeOut::create(HideSeconds), RemoveSelf::create()}));
}

void Popup::onButtonPressed(Button* sender, ButtonEvent event) {
    if (hiding_) {
        return;
    }
    handleButtonTouch(sender, event, [this](Button* button) {
        if (!hiding_) {
            ProcessButtonAction(button);
        }
    });
}

Ref<Picture> Popup::setBackground(const std::string& picture) {
    setCascadeOpacityEnabled(true);
    Ref<Picture> background = Picture::create(picture);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    background->setCascadeOpacityEnabled(true);
    addChild(background);
    setContentSize(background->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    return background;
}

Ref<Button> Popup::addButton(Node* parent, const std::string& picture, const std::string& name, Vec2 anchor,
                             Vec2 position, int32_t z) {
    Ref<Button> button = Button::create(picture, picture);
    button->setName(name);
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setCascadeOpacityEnabled(true);
    button->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    parent->addChild(button, z);
    return button;
}

void Popup::closeOnTapOutside(std::function<bool()> allowed) {
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const Touch&) { return true; };
    TouchListener* raw = listener.get();
    listener->onEnded = [this, raw, allowed](const Touch& touch) {
        Node* parent = getParent();
        if (!parent || hiding_) {
            return;
        }
        const Vec2 point = parent->convertToNodeSpace(touch.location);
        if (getBoundingBox().contains(point) || (allowed && !allowed())) {
            return;
        }
        removeTouchListener(raw);
        hide();
    };
    listener->onCancelled = [](const Touch&) {};
    addTouchListener(listener);
}

void Popup::attachCentred(Node* parent, int32_t z) {
    const Size size = parent->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    parent->addChild(Ref<Node>(this), z);
}
