/*
 * Scrolls one content node, at least as large as the view, along a single axis. Children given to
 * the view go into that node, and its position on the axis is the offset, which runs from view
 * size minus inner size up to 0. Drags, timed scrolls, the glide after release and the spring back
 * at an edge all move it through setOffset, which tells the listener. The last three run in
 * update, which is scheduled when motion may start and unschedules itself at rest; a drag suspends
 * it.
 */
#include "platform/engine/ScrollView.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Inertia loses this share of its speed per second; below the least speed it stops.
constexpr float InertiaDecay = 4.0f;
constexpr float LeastSpeed = 8.0f;
// Past an edge a drag moves the content at this share of the finger, and it springs back at
// this rate per second.
constexpr float EdgeResistance = 0.5f;
constexpr float BounceRate = 12.0f;
// Move events are taken as one frame apart for the release speed.
constexpr float MovesPerSecond = 60.0f;
constexpr float BarWidth = 6.0f;
constexpr float BarMargin = 3.0f;
const Tint BarTint{1, 1, 1, 0.5f};
} // namespace

Ref<ScrollView> ScrollView::create(Size viewSize, ScrollDirection direction) {
    Ref<ScrollView> view = make<ScrollView>();
    view->direction_ = direction;
    view->setContentSize(viewSize);
    return view;
}

bool ScrollView::init() {
    content_ = Node::create();
    // Attached to the view directly, as insertChild would hand the node to itself.
    attachChild(content_, 0);
    return Widget::init();
}

void ScrollView::insertChild(const Ref<Node>& child, int32_t z) {
    content_->addChild(child, z);
}

void ScrollView::removeAllChildren(bool cleanup) {
    content_->removeAllChildren(cleanup);
}

void ScrollView::setContentSize(Size size) {
    Widget::setContentSize(size);
    if (content_) {
        // The content is fitted anew, which also brings it back to its top left.
        setInnerContainerSize(content_->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    // Never smaller than the view; placed at the top left.
    Size inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    content_->setContentSize(inner);
    // Since y points up, a content 1000 high in a view of 300 starts at -700 with its top showing.
    // The listener is not told.
    content_->setPosition(0, view.height - inner.height);
}

Size ScrollView::getInnerContainerSize() const {
    return content_->getContentSize();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    content_->setPosition(position);
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return content_->getPosition();
}

void ScrollView::setScrollBarEnabled(bool on) {
    scrollBar_ = on;
    Stage::shared().markDirty();
}

float ScrollView::offset() const {
    return axis(content_->getPosition());
}

// Does not clamp, so that a drag or glide can pass an edge; callers that must stay inside clamp
// first.
void ScrollView::setOffset(float value) {
    float before = offset();
    if (direction_ == ScrollDirection::Vertical) {
        content_->setPositionY(value);
    } else {
        content_->setPositionX(value);
    }
    if (before != value) {
        notify(ScrollEvent::Scrolling);
        checkEdges(before);
    }
}

// Not above maxOffset, since setInnerContainerSize keeps the content at least as large as the
// view; the clamps rely on this order.
float ScrollView::minOffset() const {
    Size view = getContentSize(), inner = content_->getContentSize();
    return direction_ == ScrollDirection::Vertical ? view.height - inner.height : view.width - inner.width;
}

float ScrollView::maxOffset() const {
    return 0;
}

void ScrollView::notify(ScrollEvent event) {
    // The copy and the reference keep function and view alive if the listener replaces itself or
    // lets go of the view.
    if (auto listener = listener_) {
        Ref<ScrollView> keep(this);
        listener(this, event);
    }
}

void ScrollView::checkEdges(float before) {
    // Vertical content at its lowest offset shows its top; horizontal at 0 shows its start.
    const bool vertical = direction_ == ScrollDirection::Vertical;
    const float topEdge = vertical ? minOffset() : maxOffset();
    const float bottomEdge = vertical ? maxOffset() : minOffset();
    auto reached = [&](float edge) {
        float now = offset();
        // An edge is reported only on arrival: going from -10 to 0 in a vertical view reports the
        // bottom, going on from 0 to 5 does not.
        bool was = vertical ? (edge == topEdge ? before <= edge : before >= edge)
                            : (edge == topEdge ? before >= edge : before <= edge);
        bool is = vertical ? (edge == topEdge ? now <= edge : now >= edge)
                           : (edge == topEdge ? now >= edge : now <= edge);
        return is && !was;
    };
    if (minOffset() >= maxOffset()) {
        return; // nothing to scroll
    }
    if (reached(bottomEdge)) {
        notify(ScrollEvent::ReachedBottom);
    }
    if (reached(topEdge)) {
        notify(ScrollEvent::ReachedTop);
    }
}

void ScrollView::scrollToTop(float seconds) {
    scrollTo(direction_ == ScrollDirection::Vertical ? minOffset() : maxOffset(), seconds);
}

void ScrollView::scrollToBottom(float seconds) {
    scrollTo(direction_ == ScrollDirection::Vertical ? maxOffset() : minOffset(), seconds);
}

// Without a duration it jumps at once and sends no AutoScrollEnded; a timed scroll leaves that
// event to update.
void ScrollView::scrollTo(float target, float seconds) {
    velocity_ = 0;
    if (seconds <= 0) {
        autoScrolling_ = false;
        setOffset(target);
        return;
    }
    autoFrom_ = offset();
    autoTo_ = target;
    autoDuration_ = seconds;
    autoElapsed_ = 0;
    autoScrolling_ = true;
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    autoScrolling_ = false;
    velocity_ = 0;
}

bool ScrollView::isScrolling() const {
    float o = offset();
    // A place past an edge counts as scrolling, so update stays scheduled until the spring back is
    // done.
    return dragging_ || autoScrolling_ || velocity_ != 0 || o < minOffset() || o > maxOffset();
}

bool ScrollView::clipContains(Vec2 world) const {
    return Rect{Vec2{}, getContentSize()}.contains(convertToNodeSpace(world));
}

void ScrollView::interceptBegan(const Touch& touch) {
    interceptStart_ = touch.location;
}

bool ScrollView::interceptMoved(const Touch& touch) {
    Vec2 a = convertToNodeSpace(interceptStart_), b = convertToNodeSpace(touch.location);
    // Measured from where the touch began, so slow moves add up, and along the scroll axis only,
    // so movement across it does not count.
    return std::abs(axis(b) - axis(a)) > TakeoverDistance;
}

bool ScrollView::touchBegan(const Touch&) {
    dragging_ = true;
    autoScrolling_ = false;
    velocity_ = 0;
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (!dragging_) {
        return;
    }
    Vec2 a = convertToNodeSpace(touch.previousLocation), b = convertToNodeSpace(touch.location);
    float delta = axis(b) - axis(a);
    float o = offset();
    if (o + delta < minOffset() || o + delta > maxOffset()) {
        if (!bounce_) {
            setOffset(std::clamp(o + delta, minOffset(), maxOffset()));
            velocity_ = 0;
            return;
        }
        // The whole move is slowed, even if only part of it lies past the edge: 10 points of
        // finger give 5 of content and a speed of 300 points per second.
        delta *= EdgeResistance;
    }
    setOffset(o + delta);
    velocity_ = delta * MovesPerSecond;
}

void ScrollView::touchEnded(const Touch&) {
    dragging_ = false;
    if (!inertia_) {
        velocity_ = 0;
    }
    // Needed without inertia too, as the content may have to spring back.
    scheduleUpdate();
}

void ScrollView::touchCancelled(const Touch& touch) {
    touchEnded(touch);
}

void ScrollView::onEnter() {
    Widget::onEnter();
    if (isScrolling()) {
        scheduleUpdate();
    }
}

void ScrollView::update(float dt) {
    if (dragging_) {
        return;
    }
    if (autoScrolling_) {
        autoElapsed_ += dt;
        float t = autoDuration_ > 0 ? std::min(1.0f, autoElapsed_ / autoDuration_) : 1.0f;
        // Eased out: quick at first, gentle at the end.
        float eased = 1 - (1 - t) * (1 - t);
        // Halfway in time the scroll has covered three quarters of its way. The end is set
        // exactly, free of rounding.
        setOffset(t >= 1 ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * eased);
        if (t >= 1) {
            // Cleared first, so a listener may start another scroll on AutoScrollEnded.
            autoScrolling_ = false;
            notify(ScrollEvent::AutoScrollEnded);
        }
        return;
    }
    float o = offset();
    if (velocity_ != 0) {
        o += velocity_ * dt;
        // Exponential, so the decay does not depend on the frame rate: 600 points per second fall
        // to about 221 in a quarter of a second.
        velocity_ *= std::exp(-InertiaDecay * dt);
        if (std::abs(velocity_) < LeastSpeed) {
            velocity_ = 0;
        }
        if (!bounce_) {
            if (o < minOffset() || o > maxOffset()) {
                velocity_ = 0;
            }
            o = std::clamp(o, minOffset(), maxOffset());
        } else if (o < minOffset() || o > maxOffset()) {
            velocity_ *= EdgeResistance;
        }
        setOffset(o);
    }
    float limit = std::clamp(o, minOffset(), maxOffset());
    if (limit != o && velocity_ == 0) {
        // Spring back to the edge.
        float next = o + (limit - o) * std::min(1.0f, dt * BounceRate);
        // Without the snap the gap would only shrink, and update would keep running.
        setOffset(std::abs(next - limit) < 0.5f ? limit : next);
    }
    if (!isScrolling()) {
        unscheduleUpdate();
    }
}

void ScrollView::visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) {
    if (!isVisible()) {
        return;
    }
    Ref<ScrollView> keep(this);
    const Transform world = parentToWorld * getNodeToParentTransform();
    const DrawState forChildren = stateForChildren(inherited);
    const Size view = getContentSize();
    if (clipping_) {
        renderer.pushClip(world, Rect{Vec2{}, view});
    }
    visitChildren(renderer, world, forChildren, true);
    draw(renderer, world, ownState(inherited));
    visitChildren(renderer, world, forChildren, false);
    if (clipping_) {
        renderer.popClip();
    }
    Size inner = content_->getContentSize();
    // Drawn after the clip is popped and after the children, so the bar lies on top. The test also
    // keeps the divisions below from dividing by zero.
    if (scrollBar_ && minOffset() < maxOffset()) {
        DrawState own = ownState(inherited);
        Tint tint = BarTint;
        tint.a *= own.opacity;
        if (direction_ == ScrollDirection::Vertical) {
            // The bar is to the view as the view is to the content: a view of 300 over 1000 gives
            // 90, at y 210 when the top shows and at 0 when the bottom does.
            float length = view.height * view.height / inner.height;
            float travel = (offset() - minOffset()) / (maxOffset() - minOffset());
            float y = view.height - length - travel * (view.height - length);
            renderer.drawQuad(nullptr, world, Rect{view.width - BarWidth - BarMargin, y, BarWidth, length},
                              Rect{0, 0, 1, 1}, tint);
        } else {
            float length = view.width * view.width / inner.width;
            float travel = (maxOffset() - offset()) / (maxOffset() - minOffset());
            float x = travel * (view.width - length);
            renderer.drawQuad(nullptr, world, Rect{x, BarMargin, length, BarWidth}, Rect{0, 0, 1, 1}, tint);
        }
    }
}

} // namespace engine
