/*
 * Turns the phases of one touch into calls on listeners and widgets. A began flattens the running
 * scene into drawing order, asks it from the top down and stores a claim for each taker. Moves and
 * the end go to the stored claims alone, with no new hit test, while watching ancestors may
 * replace the widget claims beneath them. Handlers can change the scene or end the touch from
 * within a call, so nodes are held by reference and moves and ends are delivered from a separate
 * list.
 */
#include "platform/engine/TouchDispatcher.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextField.h"
#include "platform/engine/TouchListener.h"
#include "platform/engine/Widget.h"

#include <algorithm>

namespace engine {

// Only the sign of the z order is looked at here; within each half, children keep the order
// getChildren gives. With children A at -1 and B at 0 the result is A, node, B, so began, reading
// backwards, asks B first and A last.
void TouchDispatcher::collect(Node* node, std::vector<Node*>& order) const {
    // The drawing order: children below, the node, children above. Hidden subtrees draw nothing,
    // but their listeners still hear touches.
    const auto& children = node->getChildren();
    for (const Ref<Node>& child : children) {
        if (child->getLocalZOrder() < 0) {
            collect(child.get(), order);
        }
    }
    order.push_back(node);
    for (const Ref<Node>& child : children) {
        if (child->getLocalZOrder() >= 0) {
            collect(child.get(), order);
        }
    }
}

void TouchDispatcher::dispatch(TouchPhase phase, Vec2 world) {
    switch (phase) {
    case TouchPhase::Began:
        began(world);
        break;
    case TouchPhase::Moved:
        moved(world);
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        ended(phase, world);
        break;
    }
}

void TouchDispatcher::began(Vec2 world) {
    // A began without an end before it closes the former touch first, so that its claimers are not
    // left pressed.
    if (touching_) {
        cancel();
    }
    claims_.clear();
    watchers_.clear();
    Stage& stage = Stage::shared();
    Scene* scene = stage.getRunningScene();
    // Leaving here keeps touching_ false, so the moves and the end that follow are dropped too.
    if (!scene || stage.isInTransition()) {
        return;
    }
    touching_ = true;
    // All three points start equal, so delta() is zero during onBegan and touchBegan.
    touch_ = Touch{world, world, world};
    // A touch elsewhere takes the focus from the text field being edited.
    if (TextField* field = TextField::focused(); field && !field->hitTest(world)) {
        field->detach();
    }
    std::vector<Node*> order;
    collect(scene, order);
    // Hold every candidate: handlers may remove nodes while we ask.
    std::vector<Ref<Node>> held(order.begin(), order.end());
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        Node* node = it->get();
        // A handler asked earlier may have taken this node out of the scene; the reference keeps
        // it alive, but it must not get the touch.
        if (!node->isRunning()) {
            continue;
        }
        bool stop = false;
        // Of one node's listeners, the newest is asked first.
        std::vector<Ref<TouchListener>> listeners = node->touchListeners();
        for (auto l = listeners.rbegin(); l != listeners.rend() && !stop; ++l) {
            const Ref<TouchListener>& listener = *l;
            if (!listener->isEnabled() || !listener->onBegan) {
                continue;
            }
            if (listener->onBegan(touch_)) {
                claims_.push_back(Claim{*it, listener, true});
                stop = listener->swallowsTouches();
            }
        }
        // A node's listeners come before the node as a widget, so a swallowing listener also keeps
        // its own widget from being asked.
        if (stop) {
            return;
        }
        auto* widget = dynamic_cast<Widget*>(node);
        if (!widget || !widget->isEnabled() || !widget->isTouchEnabled() || !widget->hitTest(world)) {
            continue;
        }
        if (widget->touchBegan(touch_)) {
            claims_.push_back(Claim{*it, nullptr, true});
            // Walking up from the parent lists the innermost watcher first, which gives it the
            // first chance to take the drag.
            if (widget->allowsTakeover()) {
                for (Node* p = widget->getParent(); p; p = p->getParent()) {
                    auto* watcher = dynamic_cast<Widget*>(p);
                    if (watcher && watcher->interceptsDrags() && watcher->isEnabled()) {
                        watchers_.push_back(Ref<Widget>(watcher));
                        watcher->interceptBegan(touch_);
                    }
                }
            }
            if (widget->swallowsTouches()) {
                return;
            }
        }
    }
}

// The first running watcher that answers true wins, and the outer ones are not asked about this
// move.
void TouchDispatcher::offerTakeover() {
    for (size_t i = 0; i < watchers_.size(); ++i) {
        // A reference of its own, because watchers_ is cleared below while the watcher is still in
        // use.
        Ref<Widget> watcher = watchers_[i];
        if (!watcher->isRunning() || !watcher->interceptMoved(touch_)) {
            continue;
        }
        // The view takes the drag: everything inside it that held the touch is cancelled.
        for (Claim& claim : claims_) {
            // Claims made by listeners survive a takeover; only widgets lose theirs.
            if (!claim.active || claim.listener) {
                continue;
            }
            bool inside = false;
            for (Node* p = claim.node->getParent(); p; p = p->getParent()) {
                inside = inside || p == watcher.get();
            }
            if (inside) {
                claim.active = false;
                static_cast<Widget*>(claim.node.get())->touchCancelled(touch_);
            }
        }
        // The view begins where the finger went down, not where it is now. For a touch begun at
        // (100, 100) and now at (100, 130), it gets touchBegan at (100, 100), then touchMoved at
        // (100, 130) from the same moved() call.
        Touch start{touch_.startLocation, touch_.startLocation, touch_.startLocation};
        watcher->touchBegan(start);
        claims_.push_back(Claim{watcher, nullptr, true});
        watchers_.clear();
        return;
    }
}

void TouchDispatcher::moved(Vec2 world) {
    if (!touching_) {
        return;
    }
    touch_.previousLocation = touch_.location;
    touch_.location = world;
    if (!watchers_.empty()) {
        offerTakeover();
    }
    // Copied after the takeover, so that a new claim gets this very move, and so that a handler
    // that calls cancel() does not empty the list being walked.
    std::vector<Claim> claims = claims_;
    for (const Claim& claim : claims) {
        if (!claim.active) {
            continue;
        }
        if (claim.listener) {
            if (claim.listener->onMoved) {
                claim.listener->onMoved(touch_);
            }
        } else {
            static_cast<Widget*>(claim.node.get())->touchMoved(touch_);
        }
    }
}

void TouchDispatcher::ended(TouchPhase phase, Vec2 world) {
    if (!touching_) {
        return;
    }
    // Cleared before any handler runs: a cancel() from inside one then finds no touch and ends
    // nothing twice.
    touching_ = false;
    touch_.previousLocation = touch_.location;
    touch_.location = world;
    std::vector<Claim> claims;
    claims.swap(claims_);
    watchers_.clear();
    for (const Claim& claim : claims) {
        if (!claim.active) {
            continue;
        }
        if (claim.listener) {
            const auto& handler = phase == TouchPhase::Cancelled && claim.listener->onCancelled
                                      ? claim.listener->onCancelled
                                      : claim.listener->onEnded;
            if (handler) {
                // Runs a copy, since the handler may replace or clear the listener's own function
                // while it is executing.
                auto call = handler;
                call(touch_);
            }
        } else if (phase == TouchPhase::Cancelled) {
            static_cast<Widget*>(claim.node.get())->touchCancelled(touch_);
        } else {
            static_cast<Widget*>(claim.node.get())->touchEnded(touch_);
        }
    }
}

void TouchDispatcher::cancel() {
    // Reuses the last location, so delta() is zero in the cancel; without a present touch, ended()
    // does nothing.
    ended(TouchPhase::Cancelled, touch_.location);
}

} // namespace engine
