#pragma once
// Scrolls its content on one axis, with inertia, bounce and an optional bar. Children go into the
// content, which is never smaller than the view, starts at the top left and stays there when
// resized; its y runs from (view height - content height), the top, to 0. The view clips its
// content, swallows touches in its area, and takes over a drag begun on a button inside it.

#include "platform/engine/Widget.h"

#include <functional>

namespace engine {

enum class ScrollDirection { Vertical, Horizontal };
enum class ScrollEvent { Scrolling, ReachedTop, ReachedBottom, AutoScrollEnded };

class ScrollView : public Widget, public ClippingNode {
public:
    // Points a drag must travel before the view takes it from a button.
    static constexpr float TakeoverDistance = 12;

    static Ref<ScrollView> create(Size viewSize, ScrollDirection direction = ScrollDirection::Vertical);
    std::string className() const override { return "ScrollView"; }

    Node* getContent() const { return content_.get(); }
    void setContentSize(Size size) override;
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;
    void setDirection(ScrollDirection direction) { direction_ = direction; }
    ScrollDirection getDirection() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    void setInertiaEnabled(bool on) { inertia_ = on; }
    void setScrollBarEnabled(bool on);
    void setClippingEnabled(bool on) { clipping_ = on; }
    // Moves the content to its top (or start) over the time given; 0 jumps there.
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void stopAutoScroll();
    bool isScrolling() const;
    void addEventListener(std::function<void(ScrollView*, ScrollEvent)> listener) {
        listener_ = std::move(listener);
    }
    void removeAllChildren(bool cleanup = true) override;

    bool clipsChildren() const override { return clipping_; }
    bool clipContains(Vec2 world) const override;
    bool interceptsDrags() const override { return true; }
    void interceptBegan(const Touch& touch) override;
    bool interceptMoved(const Touch& touch) override;
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void update(float dt) override;
    void onEnter() override;

    void visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) override;

    ScrollView() = default;

protected:
    bool init() override;
    void insertChild(const Ref<Node>& child, int32_t z) override;

private:
    float axis(Vec2 v) const { return direction_ == ScrollDirection::Vertical ? v.y : v.x; }
    // The content's offset on the axis and its range [minimum, maximum].
    float offset() const;
    void setOffset(float value);
    // Moves the content to that offset over the time given; 0 jumps there.
    void scrollTo(float target, float seconds);
    float minOffset() const;
    float maxOffset() const;
    void notify(ScrollEvent event);
    void checkEdges(float before);

    Ref<Node> content_;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = true;
    bool inertia_ = true;
    bool scrollBar_ = false;
    bool clipping_ = true;
    bool dragging_ = false;
    float velocity_ = 0;
    // Timed scroll: from, to, duration, elapsed; active while duration > elapsed.
    float autoFrom_ = 0, autoTo_ = 0, autoDuration_ = 0, autoElapsed_ = 0;
    bool autoScrolling_ = false;
    Vec2 interceptStart_;
    std::function<void(ScrollView*, ScrollEvent)> listener_;
};

} // namespace engine
