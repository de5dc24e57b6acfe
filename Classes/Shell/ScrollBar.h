#pragma once
// A passive vertical scroll indicator beside a scroll view: a track as tall as the view and a knob
// that follows the scroll position. It hides itself when the content fits.

#include "platform/engine/Node.h"
#include "platform/engine/Picture.h"
#include "platform/engine/ScrollView.h"

class ScrollBar : public engine::Node {
public:
    static engine::Ref<ScrollBar> create(engine::ScrollView* scrollView, const std::string& areaImage,
                                         const std::string& knobImage);
    std::string className() const override { return "ScrollBar"; }

    void update(float dt) override;
    engine::Picture* knob() const { return knob_; }

private:
    bool build(const std::string& areaImage, const std::string& knobImage);

    // Not owned: the indicator only watches the view, and forgets it when the view goes.
    engine::WeakRef<engine::ScrollView> scrollView_;
    engine::Picture* track_ = nullptr;
    engine::Picture* knob_ = nullptr;
};
