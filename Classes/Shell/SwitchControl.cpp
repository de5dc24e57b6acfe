/*
 * Builds the switch from two pictures and keeps the knob's place in step with the on/off state. A
 * lifted touch goes from touchEnded to switchState, which flips through setState and then hands
 * the new state to the callback, while the knob is still sliding.
 */
#include "Classes/Shell/SwitchControl.h"

#include "platform/engine/Ease.h"
#include "platform/engine/IntervalActions.h"

using namespace engine;

Ref<SwitchControl> SwitchControl::create(const std::string& backgroundImage, const std::string& knobImage,
                                         Callback callback, const std::string& name) {
    Ref<SwitchControl> control = make<SwitchControl>();
    if (!control) {
        return {};
    }
    control->name_ = name;
    control->setName(name);
    control->callback_ = std::move(callback);
    return control->build(backgroundImage, knobImage) ? control : Ref<SwitchControl>();
}

bool SwitchControl::build(const std::string& backgroundImage, const std::string& knobImage) {
    setCascadeOpacityEnabled(true);
    Ref<Picture> background = Picture::create(backgroundImage);
    background->setAnchorPoint({0, 0});
    background->setCascadeOpacityEnabled(true);
    addChild(background);
    Ref<Picture> knob = Picture::create(knobImage);
    background->addChild(knob);
    knob_ = knob.get();

    // setState measures the knob's travel from this size, so the size and knob_ must both be set
    // before its first call.
    setContentSize(background->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    setState(true, false);
    return true;
}

void SwitchControl::setState(bool on, bool animated) {
    state_ = on;
    const Size size = getContentSize();
    const Size knob = knob_->getContentSize();
    // The knob stops half its width from either end: with a 100-wide switch and a 40-wide knob, on
    // is x = 80 and off is x = 20.
    const Vec2 target =
        on ? Vec2{size.width - knob.width / 2, size.height / 2} : Vec2{knob.width / 2, knob.height / 2};
    if (!animated) {
        knob_->setPosition(target);
        return;
    }
    // Ends a slide still running, or two quick taps would leave two moves pulling the knob to
    // opposite ends.
    knob_->stopAllActions();
    knob_->runAction(Ease::create(Easing::SineInOut, MoveTo::create(SlideSeconds, target)));
}

void SwitchControl::touchEnded(const Touch&) {
    switchState();
}

void SwitchControl::describe(NodeInfo& info) const {
    Widget::describe(info);
    info.text = state_ ? "on" : "off";
}

void SwitchControl::switchState() {
    setState(!state_, true);
    if (callback_) {
        callback_(state_, name_);
    }
}
