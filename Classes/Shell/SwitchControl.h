#pragma once
// An on/off switch: a knob that slides to the right end when on and to the left when off. A tap
// anywhere on it flips it and reports the new state with the switch's name. It takes touches as a
// widget, so that a list it lies in can take over a drag begun on it and a part of it scrolled
// out of sight takes no touch.

#include "platform/engine/Picture.h"
#include "platform/engine/Widget.h"

#include <functional>
#include <string>

class SwitchControl : public engine::Widget {
public:
    using Callback = std::function<void(bool on, const std::string& name)>;

    static constexpr float SlideSeconds = 0.15f;

    // Starts on; the owner sets the real state right after.
    static engine::Ref<SwitchControl> create(const std::string& backgroundImage, const std::string& knobImage,
                                             Callback callback, const std::string& name);
    std::string className() const override { return "SwitchControl"; }

    // Never calls the callback.
    void setState(bool on, bool animated);
    // Flips with animation, then calls the callback.
    void switchState();
    bool getState() const { return state_; }
    engine::Picture* knob() const { return knob_; }

    // Wherever the finger is lifted, a touch that began on the switch flips it; a touch that a
    // scrolling list took over does not.
    void touchEnded(const engine::Touch& touch) override;
    // The inspector shows the state as the switch's text, "on" or "off".
    void describe(engine::NodeInfo& info) const override;

private:
    bool build(const std::string& backgroundImage, const std::string& knobImage);

    engine::Picture* knob_ = nullptr;
    bool state_ = true;
    std::string name_;
    Callback callback_;
};
