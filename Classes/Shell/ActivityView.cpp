/*
 * Builds a window-sized overlay around its own origin, adds it to the scene that holds a given
 * node, and later fades it out and removes it. Because show puts that origin at the middle of the
 * scene, init lays its parts out around 0, 0.
 */
#include "Classes/Shell/ActivityView.h"

#include "Classes/Shell/Popup.h"
#include "platform/engine/Button.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"

using namespace engine;

Ref<ActivityView> ActivityView::create() {
    return make<ActivityView>();
}

Scene* ActivityView::findScene(Node* node) {
    return Popup::findScene(node);
}

bool ActivityView::init() {
    if (!Node::init()) {
        return false;
    }
    // Lets the fade in hide reach the dim layer and the wheel, which are children.
    setCascadeOpacityEnabled(true);
    const Size win = Stage::shared().getWinSize();
    // A button without pictures swallows the touches it receives, so nothing beneath is reached.
    Ref<Button> blocker = Button::create();
    blocker->setContentSize(win);
    addChild(blocker, -1);
    Ref<ColourLayer> dim = ColourLayer::create({0, 0, 0, 127}, win.width, win.height);
    // A window of 1000 by 600 puts the layer at -500, -300, so that it surrounds the origin.
    dim->setPosition(-win.width / 2, -win.height / 2);
    addChild(dim);
    Ref<Picture> wheel = Picture::create("ui/Signup/loading01.png");
    wheel->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
    addChild(wheel);
    return true;
}

void ActivityView::show(Node* node) {
    Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    const Size size = scene->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    scene->addChild(Ref<Node>(this), ViewZ);
}

void ActivityView::hide() {
    // RemoveSelf comes last, so the blocker stays attached during the fade.
    runAction(Sequence::create({FadeOut::create(FadeSeconds), RemoveSelf::create(true)}));
}
