/*
 * Draws a track with a knob and, on each update, places the knob from the scroll view's inner
 * container position. Data flows one way, from the view to the bar, and once the view is gone the
 * bar stays as it was.
 */
#include "Classes/Shell/ScrollBar.h"

#include <algorithm>

using namespace engine;

Ref<ScrollBar> ScrollBar::create(ScrollView* scrollView, const std::string& areaImage,
                                 const std::string& knobImage) {
    Ref<ScrollBar> bar = make<ScrollBar>();
    if (!bar) {
        return {};
    }
    bar->scrollView_ = scrollView;
    return bar->build(areaImage, knobImage) ? bar : Ref<ScrollBar>();
}

bool ScrollBar::build(const std::string& areaImage, const std::string& knobImage) {
    Ref<Picture> track = Picture::create(areaImage);
    // Nine-slice drawing lets the track stretch to the view's height without distorting its ends.
    track->setNineSlice(true);
    track->setAnchorPoint({0, 0});
    track->setCascadeOpacityEnabled(true);
    const float viewHeight = scrollView_.get() ? scrollView_.get()->getContentSize().height : 0;
    track->setContentSize({track->getContentSize().width, viewHeight});
    addChild(track);
    track_ = track.get();
    Ref<Picture> knob = Picture::create(knobImage);
    knob->setAnchorPoint({0.5f, 1});
    knob->setPosition(track->getContentSize().width / 2, track->getContentSize().height);
    track->addChild(knob);
    knob_ = knob.get();
    setCascadeOpacityEnabled(true);
    scheduleUpdate();
    return true;
}

void ScrollBar::update(float) {
    ScrollView* view = scrollView_.get();
    if (!view) {
        return;
    }
    const float v = view->getContentSize().height;
    const float t = view->getInnerContainerSize().height;
    // One point of slack: content at most one point taller than the view shows no indicator.
    if (v + 1 >= t) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const float k = knob_->getContentSize().height;
    const float travel = v - k;
    const float y = view->getInnerContainerPosition().y;
    // With a view of 400, content of 1000 and a knob of 100, travel is 300. At the top y is -600,
    // the offset -300 and the knob's upper edge at 400; at the bottom y is 0 and the edge at 100.
    // The clamp holds the knob on the track when the content is pulled past its ends. The divisor
    // exceeds 1 because of the return above.
    const float offset = std::clamp(travel * y / (t - v), -travel, 0.0f);
    knob_->setPosition(track_->getContentSize().width / 2, v - offset - travel);
}
