/*
 * Builds, places, fades and removes the dialogs that derive from it. A subclass calls
 * setBackground first, because that fixes the size and anchor that later steps read, then adds its
 * buttons, and attaches the dialog to a parent last. Button touches pass through onButtonPressed
 * to the subclass's ProcessButtonAction, while a tap outside goes straight to hide(). Both paths
 * check one hiding flag, which is set once and never cleared, so a dialog that has begun to fade
 * cannot be shown again.
 */
#include "Classes/Shell/Popup.h"

#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/TopBar.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Picture.h"
#include "platform/engine/TouchListener.h"

#include <algorithm>

using namespace engine;

namespace {

// The space kept between a close button and the header's settings button.
constexpr float kHeaderGap = 4;

// Two opposite corners are enough only while the node is neither rotated nor mirrored. The scale
// of the node and its ancestors is already in the result.
Rect worldBox(const Node* node) {
    const Vec2 low = node->convertToWorldSpace({0, 0});
    const Vec2 high =
        node->convertToWorldSpace({node->getContentSize().width, node->getContentSize().height});
    return {low, Size{high.x - low.x, high.y - low.y}};
}

// Depth first, testing the node itself before its children, so the first bar in child order wins.
TopBar* findTopBar(Node* node) {
    if (auto* bar = dynamic_cast<TopBar*>(node)) {
        return bar;
    }
    for (const Ref<Node>& child : node->getChildren()) {
        if (TopBar* bar = findTopBar(child.get())) {
            return bar;
        }
    }
    return nullptr;
}

} // namespace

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
    // Removal waits for the fade, so the dialog keeps its parent for another 0.2 seconds and
    // findScene still works from it during that time.
    runAction(Sequence::create({FadeOut::create(HideSeconds), RemoveSelf::create()}));
}

// Shares the flag with hide(), so whichever of the two is called first decides the fade and the
// other does nothing.
void Popup::hideEased(float seconds) {
    if (hiding_) {
        return;
    }
    hiding_ = true;
    runAction(
        Sequence::create({Ease::create(Easing::SineIn, FadeOut::create(seconds)), RemoveSelf::create()}));
}

void Popup::onButtonPressed(Button* sender, ButtonEvent event) {
    if (hiding_) {
        return;
    }
    // The flag is tested again inside the callback, because the dialog may have started to hide
    // between the touch and the action.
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

// The position is in the parent's coordinates. The listener keeps a bare pointer to the dialog, so
// the parent must belong to the dialog's own tree and not outlive it.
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
        // The bounding box is in the parent's coordinates, so the touch has to be converted to
        // them first. Only the release point counts: a press inside that is dragged out also
        // closes the dialog.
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

void Popup::keepClearOfHeader(Node* closeButton) {
    Scene* scene = findScene(this);
    TopBar* bar = scene ? findTopBar(scene) : nullptr;
    Button* settings = bar ? bar->getSettingsButton() : nullptr;
    if (!closeButton || !settings || !settings->isVisible()) {
        return;
    }
    const Rect close = worldBox(closeButton);
    const Rect gear = worldBox(settings);
    const Rect kept{gear.minX() - kHeaderGap, gear.minY() - kHeaderGap, gear.size.width + 2 * kHeaderGap,
                    gear.size.height + 2 * kHeaderGap};
    if (!close.intersects(kept)) {
        return;
    }
    // Scaling about the anchor moves the button's far corner towards the anchor in proportion, so
    // either its top can drop below the gear or its right edge move left of it; the milder wins.
    const Vec2 pivot = convertToWorldSpace(
        {getAnchorPoint().x * getContentSize().width, getAnchorPoint().y * getContentSize().height});
    // For example, with the pivot at x 640, the close button's right edge at 1000 and the kept
    // area starting at 946, the factor is 306 / 360 = 0.85. If lowering the top needs only 0.9,
    // the larger value is taken, since clearing one axis is enough.
    float factor = 0;
    if (close.maxY() > pivot.y) {
        factor = std::max(factor, (kept.minY() - pivot.y) / (close.maxY() - pivot.y));
    }
    if (close.maxX() > pivot.x) {
        factor = std::max(factor, (kept.minX() - pivot.x) / (close.maxX() - pivot.x));
    }
    // The factor stays at 0 when shrinking about the pivot cannot part the two, and the scale is
    // then left alone. Multiplying keeps a scale the dialog already had.
    if (factor > 0 && factor < 1) {
        setScale(getScale() * factor);
    }
}
