/*
 * Lays pages side by side on a strip node and slides the strip, so page i shows when the strip
 * stands at minus i view widths. A drag moves the strip directly. Releasing it,
 * setCurrentPageIndex and scrollToPage all end in settle, which records the index and either
 * places the strip at once or starts a turn that update plays out.
 */
#include "platform/engine/PageView.h"

#include "platform/engine/Renderer.h"
#include "platform/engine/Stage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A swipe past this share of the page turns it.
constexpr float TurnShare = 0.25f;
} // namespace

Ref<PageView> PageView::create(Size viewSize) {
    Ref<PageView> view = make<PageView>();
    view->setContentSize(viewSize);
    return view;
}

bool PageView::init() {
    strip_ = Node::create();
    attachChild(strip_, 0);
    return Widget::init();
}

Node* PageView::addPage() {
    Ref<Node> page = Node::create();
    addPage(page);
    return page.get();
}

void PageView::addPage(const Ref<Node>& page) {
    if (!page) {
        return;
    }
    // The page is held twice, here for index lookup and in the strip for drawing; both lists must
    // stay in step.
    pages_.push_back(page);
    strip_->addChild(page);
    layoutPages();
}

Node* PageView::getPage(size_t index) const {
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

void PageView::removeAllPages() {
    strip_->removeAllChildren();
    pages_.clear();
    // The listener is not told of this reset. With turning_ off, a pending update unschedules
    // itself on its next tick.
    current_ = 0;
    turning_ = false;
    strip_->setPosition(0, 0);
}

void PageView::layoutPages() {
    Size view = getContentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setContentSize(view);
        // In a view 320 wide, page 2 sits at x 640, and settle shows it by moving the strip to
        // -640.
        pages_[i]->setPosition(view.width * static_cast<float>(i), 0);
    }
    strip_->setContentSize(Size{view.width * static_cast<float>(pages_.size()), view.height});
}

void PageView::setCurrentPageIndex(int32_t index) {
    settle(index, false);
}

void PageView::scrollToPage(int32_t index) {
    settle(index, true);
}

void PageView::settle(int32_t index, bool animated) {
    if (index < 0 || static_cast<size_t>(index) >= pages_.size()) {
        return; // a bad index is ignored
    }
    bool changed = index != current_;
    current_ = index;
    float target = -getContentSize().width * static_cast<float>(index);
    if (animated) {
        turnFrom_ = strip_->getPositionX();
        turnTo_ = target;
        turnElapsed_ = 0;
        turning_ = true;
        scheduleUpdate();
    } else {
        turning_ = false;
        strip_->setPositionX(target);
    }
    if (changed) {
        // The copy and the extra reference let the callback replace the listener or release the
        // view while it runs. An animated turn has only just begun at this point.
        if (auto listener = listener_) {
            Ref<PageView> keep(this);
            listener(this, current_);
        }
    }
}

bool PageView::clipContains(Vec2 world) const {
    return Rect{Vec2{}, getContentSize()}.contains(convertToNodeSpace(world));
}

void PageView::interceptBegan(const Touch& touch) {
    interceptStart_ = touch.location;
}

bool PageView::interceptMoved(const Touch& touch) {
    Vec2 a = convertToNodeSpace(interceptStart_), b = convertToNodeSpace(touch.location);
    // Only sideways movement counts, in the view's own points: at scale 0.5, takeover needs more
    // than 6 world points.
    return std::abs(b.x - a.x) > TakeoverDistance;
}

bool PageView::touchBegan(const Touch&) {
    dragging_ = true;
    // Stops a running turn where it stands; the drag continues from that offset.
    turning_ = false;
    dragStartOffset_ = strip_->getPositionX();
    return true;
}

void PageView::touchMoved(const Touch& touch) {
    if (!dragging_) {
        return;
    }
    float moved = convertToNodeSpace(touch.location).x - convertToNodeSpace(touch.startLocation).x;
    strip_->setPositionX(dragStartOffset_ + moved);
}

void PageView::touchEnded(const Touch& touch) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    float moved = convertToNodeSpace(touch.location).x - convertToNodeSpace(touch.startLocation).x;
    float width = getContentSize().width;
    int32_t index = current_;
    // With width 320 the limit is 80: -81 turns to the next page, -80 springs back. However long
    // the swipe, it turns one page at most.
    if (moved < -width * TurnShare) {
        index = std::min<int32_t>(current_ + 1, static_cast<int32_t>(pages_.size()) - 1);
    } else if (moved > width * TurnShare) {
        index = std::max(current_ - 1, 0);
    }
    // Animates even when the index is unchanged, to bring the strip back. Without pages, index can
    // be -1 here; it becomes 0, which settle refuses.
    settle(std::max(0, index), true);
}

void PageView::touchCancelled(const Touch& touch) {
    touchEnded(touch);
}

void PageView::onEnter() {
    Widget::onEnter();
    // Clean-up on removal drops the update but leaves turning_ set, so an interrupted turn resumes
    // on entry.
    if (turning_) {
        scheduleUpdate();
    }
}

void PageView::update(float dt) {
    if (!turning_) {
        unscheduleUpdate();
        return;
    }
    turnElapsed_ += dt;
    float t = std::min(1.0f, turnElapsed_ / TurnTime);
    // Fast at first, then slowing: halfway through the time, 0.75 of the distance is done. The
    // last step uses turnTo_ itself, so no rounding error remains.
    float eased = 1 - (1 - t) * (1 - t);
    strip_->setPositionX(t >= 1 ? turnTo_ : turnFrom_ + (turnTo_ - turnFrom_) * eased);
    if (t >= 1) {
        turning_ = false;
        unscheduleUpdate();
    }
}

void PageView::visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) {
    if (!isVisible()) {
        return;
    }
    Ref<PageView> keep(this);
    const Transform world = parentToWorld * getNodeToParentTransform();
    const DrawState forChildren = stateForChildren(inherited);
    // Comes after the visibility return, so each push meets its popClip.
    renderer.pushClip(world, Rect{Vec2{}, getContentSize()});
    visitChildren(renderer, world, forChildren, true);
    draw(renderer, world, ownState(inherited));
    visitChildren(renderer, world, forChildren, false);
    renderer.popClip();
}

} // namespace engine
