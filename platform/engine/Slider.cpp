/*
 * Turns a touch's position along the bar into a whole percentage, and draws bar, fill and knob
 * from that one number. Touches go through followTouch, which stores the value with setPercent and
 * then tells the listener; setPercent alone tells nobody. A part whose path is empty has no
 * texture and is left out of drawing.
 */
#include "platform/engine/Slider.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ref<Slider> Slider::create(const std::string& bar, const std::string& fill, const std::string& knob) {
    Ref<Slider> slider = make<Slider>();
    slider->barPath_ = bar;
    slider->fillPath_ = fill;
    slider->knobPath_ = knob;
    auto& cache = TextureCache::shared();
    slider->bar_ = bar.empty() ? nullptr : cache.get(bar);
    slider->fill_ = fill.empty() ? nullptr : cache.get(fill);
    slider->knob_ = knob.empty() ? nullptr : cache.get(knob);
    // The bar's size is the range of the drag. Without a bar it is zero, and followTouch then
    // ignores touches.
    slider->setContentSize(slider->bar_ ? slider->bar_->size() : Size{});
    return slider;
}

bool Slider::init() {
    setAnchorPoint({0.5f, 0.5f});
    return Widget::init();
}

void Slider::setPercent(int32_t percent) {
    percent_ = std::clamp(percent, 0, 100);
    Stage::shared().markDirty();
}

Vec2 Slider::knobCentre() const {
    Size size = getContentSize();
    return {size.width * static_cast<float>(percent_) / 100.0f, size.height / 2};
}

bool Slider::hitTest(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    Size size = getContentSize();
    Rect area{Vec2{}, size};
    // At 0 percent a knob 40 wide reaches from -20 to 20, so the area starts left of the bar.
    if (knob_) {
        // The knob stands out of the bar; it can be grabbed anywhere.
        Size k = knob_->size();
        Vec2 c = knobCentre();
        area = area.unionWith(Rect{c.x - k.width / 2, c.y - k.height / 2, k.width, k.height});
    }
    return area.contains(local) && isReachableAt(world);
}

void Slider::followTouch(const Touch& touch) {
    float width = getContentSize().width;
    if (width <= 0) {
        return;
    }
    float x = convertToNodeSpace(touch.location).x;
    // Clamped before rounding: on a bar 300 wide, x = 100 gives 33, and x = 320 gives 100.
    auto percent = static_cast<int32_t>(std::lround(std::clamp(x / width, 0.0f, 1.0f) * 100.0f));
    if (percent != percent_) {
        setPercent(percent);
        // The listener may release this slider or replace itself, so both are held until the call
        // returns.
        Ref<Slider> keep(this);
        if (auto listener = listener_) {
            listener(this, percent_);
        }
    }
}

bool Slider::touchBegan(const Touch& touch) {
    followTouch(touch);
    return true;
}

void Slider::touchMoved(const Touch& touch) {
    followTouch(touch);
}
void Slider::touchEnded(const Touch& touch) {
    followTouch(touch);
}
// The last percentage reached stays; nothing is rolled back.
void Slider::touchCancelled(const Touch&) {}

void Slider::draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state) {
    const Tint tint{state.red, state.green, state.blue, state.opacity};
    const Size size = getContentSize();
    const float p = static_cast<float>(percent_) / 100.0f;
    if (bar_) {
        renderer.drawQuad(bar_.get(), nodeToWorld, Rect{Vec2{}, size}, Rect{0, 0, 1, 1}, tint);
    }
    // The fill is cropped, not squeezed: at 25 percent, the left quarter of the texture covers a
    // quarter of its own width.
    if (fill_ && p > 0) {
        Size f = fill_->size();
        float y = (size.height - f.height) / 2;
        renderer.drawQuad(fill_.get(), nodeToWorld, Rect{0, y, f.width * p, f.height}, Rect{0, 0, p, 1},
                          tint);
    }
    if (knob_) {
        Size k = knob_->size();
        Vec2 c = knobCentre();
        renderer.drawQuad(knob_.get(), nodeToWorld,
                          Rect{c.x - k.width / 2, c.y - k.height / 2, k.width, k.height}, Rect{0, 0, 1, 1},
                          tint);
    }
}

void Slider::describe(NodeInfo& info) const {
    Widget::describe(info);
    info.text = std::to_string(percent_);
    info.picture = barPath_;
}

} // namespace engine
