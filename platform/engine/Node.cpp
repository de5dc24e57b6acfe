/*
 * Keeps a tree of drawable nodes in which a parent holds its children through Ref and a child
 * points back with a plain pointer that attaching and detaching maintain. Siblings stay sorted by
 * z, and a visit walks them in that order, passing transform, colour and opacity down from parent
 * to child. Enter and exit calls run down a branch when it joins or leaves a running parent.
 * Actions, timers and updates are handed to shared managers with the node as their key. Changes
 * mark the stage dirty, and the local transform is rebuilt only when next asked for.
 */
#include "platform/engine/Node.h"

#include "platform/engine/ActionManager.h"
#include "platform/engine/EventCenter.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"
#include "platform/engine/Widget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
// Marks the stage without looking at visibility; used where the tree itself or a visible flag
// changes.
void changed() {
    Stage::shared().markDirty();
}

// A change to how a node looks shows only when it and every ancestor are visible: a hidden branch
// that goes on moving (a shine turning in a closed window) does not make a still screen redraw.
// Showing the branch again is a change of its own.
void appearanceChanged(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return;
        }
    }
    Stage::shared().markDirty();
}

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
} // namespace

Node::Node() = default;

Node::~Node() {
    // Children may outlive their parent (cards, overlays): they keep working without one.
    for (const Ref<Node>& child : children_) {
        child->parent_ = nullptr;
    }
    // The shared managers know this node by its address, so its entries must go before the memory
    // does.
    Scheduler::shared().unscheduleAllFor(this);
    ActionManager::shared().removeAllFor(this);
    EventCenter::shared().removeListenersOf(this);
}

Ref<Node> Node::create() {
    return make<Node>();
}

bool Node::init() {
    return true;
}

// Keeps the z the child already has; a null child passes through and is dropped in attachChild.
void Node::addChild(const Ref<Node>& child) {
    addChild(child, child ? child->z_ : 0);
}

void Node::addChild(const Ref<Node>& child, int32_t z) {
    insertChild(child, z);
}

// The tag is set before insertion, so the child's onEnter and its siblings can already rely on it.
void Node::addChild(const Ref<Node>& child, int32_t z, int32_t tag) {
    if (child) {
        child->tag_ = tag;
    }
    insertChild(child, z);
}

void Node::addChild(const Ref<Node>& child, int32_t z, const std::string& name) {
    if (child) {
        child->name_ = name;
    }
    insertChild(child, z);
}

void Node::insertChild(const Ref<Node>& child, int32_t z) {
    attachChild(child, z);
}

// Every way of adding a child ends here. A null child or the node itself is ignored, but adding an
// ancestor is not checked for, so callers must not form a cycle.
void Node::attachChild(const Ref<Node>& child, int32_t z) {
    if (!child || child.get() == this) {
        return;
    }
    if (child->parent_) {
        // Moving a node between parents keeps its transform, anchor and listeners.
        Ref<Node> keep = child;
        // Passing false skips cleanup, so actions and timers survive the move too; a running child
        // still gets onExit from its old parent.
        child->parent_->removeChild(child.get(), false);
    }
    // The z must be stored first, because placeChild sorts by it.
    child->z_ = z;
    child->parent_ = this;
    placeChild(child);
    changed();
    // Under a parent that is not running, the child waits and is entered by the parent's own
    // onEnter.
    if (running_) {
        Ref<Node> keep = child;
        keep->onEnter();
        keep->onTransitionFinished();
    }
}

// Finds the first sibling with a greater z and inserts before it, so equal z keeps the order of
// adding. With siblings at 0, 0 and 5, a new child at 0 goes to index 2. The binary search needs
// the list sorted, so an attached child's z may change only through setLocalZOrder.
void Node::placeChild(const Ref<Node>& child) {
    auto at = std::upper_bound(children_.begin(), children_.end(), child->z_,
                               [](int32_t z, const Ref<Node>& other) { return z < other->z_; });
    children_.insert(at, child);
}

// The index must be valid. The local Ref keeps the child alive through its handlers and the erase,
// and onExit runs while the child is still linked to this parent, so it can still reach its
// ancestors.
void Node::detachChild(size_t index, bool cleanupToo) {
    Ref<Node> child = children_[index];
    if (child->running_) {
        child->onExit();
        if (cleanupToo) {
            Stage::shared().noteNodeLeft();
        }
    }
    if (cleanupToo) {
        child->cleanup();
    }
    // The child may have been moved by its own exit handler; find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
    }
    // If an exit handler gave the child a new parent, that link is left alone.
    if (child->parent_ == this) {
        child->parent_ = nullptr;
    }
    changed();
}

void Node::removeFromParent(bool cleanupToo) {
    if (parent_) {
        // The parent's list may hold the last reference; this one keeps the node alive until the
        // call returns.
        Ref<Node> keep(this);
        parent_->removeChild(this, cleanupToo);
    }
}

// Looks at direct children only; a node that is not among them is left untouched.
void Node::removeChild(Node* child, bool cleanupToo) {
    if (!child) {
        return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanupToo);
            return;
        }
    }
}

// Removes the first match in z order; when nothing matches, the null result is ignored by
// removeChild.
void Node::removeChildByTag(int32_t tag, bool cleanupToo) {
    removeChild(getChildByTag(tag), cleanupToo);
}

void Node::removeChildByName(const std::string& name, bool cleanupToo) {
    removeChild(getChildByName(name), cleanupToo);
}

void Node::removeAllChildren(bool cleanupToo) {
    std::vector<Ref<Node>> leaving;
    // Emptying the list first means handlers cannot disturb the loop, and a new node added by one
    // of them lands in the fresh list and stays. During onExit the leaving children are therefore
    // no longer found by tag or name.
    leaving.swap(children_);
    for (const Ref<Node>& child : leaving) {
        if (child->running_) {
            child->onExit();
            if (cleanupToo) {
                Stage::shared().noteNodeLeft();
            }
        }
        if (cleanupToo) {
            child->cleanup();
        }
        if (child->parent_ == this) {
            child->parent_ = nullptr;
        }
    }
    changed();
}

Node* Node::getChildByTag(int32_t tag) const {
    for (const Ref<Node>& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const Ref<Node>& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

// The search starts at the node itself, so a scene returns itself; a branch outside any scene
// gives null.
Scene* Node::getScene() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (auto* scene = dynamic_cast<const Scene*>(node)) {
            return const_cast<Scene*>(scene);
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int32_t z) {
    if (!parent_) {
        z_ = z;
        return;
    }
    Ref<Node> keep(this);
    auto& siblings = parent_->children_;
    // The node leaves the list before its z changes, since changing it in place would break the
    // sorting. It goes back behind siblings of equal z, so even setting the same z again moves it
    // to the front of its equals. The Ref above keeps it alive while it is out of the list.
    siblings.erase(std::find(siblings.begin(), siblings.end(), keep));
    z_ = z;
    parent_->placeChild(keep);
    appearanceChanged(this);
}

// Only this node's own matrix is cached. World transforms are multiplied afresh on each request,
// so descendants need no marking.
void Node::markTransformDirty() {
    transformDirty_ = true;
    appearanceChanged(this);
}

void Node::setPosition(Vec2 position) {
    if (position_ == position) {
        return;
    }
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchor_ = anchor;
    markTransformDirty();
}

void Node::setContentSize(Size size) {
    size_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    markTransformDirty();
}

void Node::setScaleX(float x) {
    setScale(x, scaleY_);
}
void Node::setScaleY(float y) {
    setScale(scaleX_, y);
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
    markTransformDirty();
}

void Node::setPlacedByCorner(bool byCorner) {
    placedByCorner_ = byCorner;
    markTransformDirty();
}

void Node::setVisible(bool visible) {
    // Panels that refresh on a timer set their parts' visibility every time: only a change counts.
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    // The plain changed is needed here: when hiding, appearanceChanged would find this node
    // already invisible and skip the redraw that takes it off the screen.
    changed();
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    appearanceChanged(this);
}

void Node::setColor(Color3B color) {
    color_ = color;
    appearanceChanged(this);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    appearanceChanged(this);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    appearanceChanged(this);
}

// Reaches the nodes present now; children added later keep their own setting.
void Node::setCascadeOpacityRecursive(bool on) {
    setCascadeOpacityEnabled(on);
    for (const Ref<Node>& child : children_) {
        child->setCascadeOpacityRecursive(on);
    }
}

void Node::onEnter() {
    // Set before the walk, so a child added by a handler is entered at once by attachChild; the
    // check on running_ below then prevents a second entry.
    running_ = true;
    // Children may come and go while entering: walk a copy.
    std::vector<Ref<Node>> children = children_;
    for (const Ref<Node>& child : children) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
    changed();
}

void Node::onExit() {
    // Cleared before the walk, so a child added during exit is not entered under a parent that is
    // leaving.
    running_ = false;
    std::vector<Ref<Node>> children = children_;
    for (const Ref<Node>& child : children) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
    changed();
}

void Node::onTransitionFinished() {
    std::vector<Ref<Node>> children = children_;
    for (const Ref<Node>& child : children) {
        if (child->parent_ == this) {
            child->onTransitionFinished();
        }
    }
}

// Stops actions and timers in the whole branch, whether or not it is running. Touch listeners
// stay, so a node added again still has them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    unscheduleUpdate();
    std::vector<Ref<Node>> children = children_;
    for (const Ref<Node>& child : children) {
        child->cleanup();
    }
}

Ref<Action> Node::runAction(const Ref<Action>& action) {
    if (action) {
        ActionManager::shared().add(action, this);
    }
    return action;
}

void Node::stopAllActions() {
    ActionManager::shared().removeAllFor(this);
}

void Node::stopAction(Action* action) {
    ActionManager::shared().remove(action);
}

void Node::stopActionByTag(int32_t tag) {
    ActionManager::shared().removeByTag(this, tag);
}

Action* Node::getActionByTag(int32_t tag) const {
    return ActionManager::shared().getByTag(this, tag);
}

size_t Node::getNumberOfRunningActions() const {
    return ActionManager::shared().countFor(this);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Scheduler::shared().scheduleFor(this, std::move(callback), interval, Scheduler::Forever, -1, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, uint32_t repeats, float delay,
                    const std::string& key) {
    Scheduler::shared().scheduleFor(this, std::move(callback), interval, repeats, delay, key);
}

// A one-shot is the general schedule with no interval and zero repeats, after the given delay.
void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Scheduler::shared().scheduleFor(this, std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Scheduler::shared().unscheduleFor(this, key);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::shared().unscheduleAllFor(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::shared().isScheduledFor(this, key);
}

void Node::scheduleUpdate() {
    Scheduler::shared().scheduleUpdateFor(this);
}

void Node::unscheduleUpdate() {
    Scheduler::shared().unscheduleUpdateFor(this);
}

bool Node::isUpdateScheduled() const {
    return Scheduler::shared().isUpdateScheduledFor(this);
}

void Node::update(float) {}

void Node::addTouchListener(const Ref<TouchListener>& listener) {
    if (listener) {
        touchListeners_.push_back(listener);
    }
}

void Node::removeTouchListener(TouchListener* listener) {
    // Adding does not check for duplicates, so this drops every entry of the same listener.
    std::erase_if(touchListeners_, [listener](const Ref<TouchListener>& l) { return l.get() == listener; });
}

void Node::removeTouchListeners() {
    touchListeners_.clear();
}

// The product applies right to left: the pivot moves to the origin, then scale, skew and rotation
// act around it, then it moves to its place. For size 100 by 50, anchor 0.5, 0.5 and position 200,
// 100, the pivot is 50, 25 and the unscaled, unrotated lower left corner lands at 150, 75. When
// placed by corner, the pivot is added to the position, so that corner lands at 200, 100 while
// scaling still works around the anchor.
const Transform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
        Vec2 at = placedByCorner_ ? position_ + pivot : position_;
        // Clockwise rotation in a y-up space.
        float r = radians(rotation_);
        float cr = std::cos(r), sr = std::sin(r);
        Transform rotate{cr, -sr, sr, cr, 0, 0};
        Transform skew{1, std::tan(radians(skewY_)), std::tan(radians(skewX_)), 1, 0, 0};
        Transform scale{scaleX_, 0, 0, scaleY_, 0, 0};
        toParent_ = Transform::translation(at.x, at.y) * rotate * skew * scale *
                    Transform::translation(-pivot.x, -pivot.y);
        transformDirty_ = false;
    }
    return toParent_;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) {
        // Each parent multiplies from the left, so the node's own transform acts first and the
        // root's last.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Transform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

// Covers the node's own content size in its parent's space; children reaching beyond it are not
// counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect{Vec2{}, size_});
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect{Vec2{}, size_});
}

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

// Turns bytes into factors and multiplies them in: an inherited opacity of 0.5 with an own opacity
// of 51 gives 0.1.
DrawState Node::ownState(const DrawState& inherited) const {
    DrawState s = inherited;
    s.opacity *= static_cast<float>(opacity_) / 255.0f;
    s.red *= static_cast<float>(color_.r) / 255.0f;
    s.green *= static_cast<float>(color_.g) / 255.0f;
    s.blue *= static_cast<float>(color_.b) / 255.0f;
    return s;
}

DrawState Node::stateForChildren(const DrawState& inherited) const {
    DrawState own = ownState(inherited);
    // Starts from a default state, not the inherited one, so switching a cascade off shields the
    // children from the ancestors' values as well as this node's.
    DrawState s;
    if (cascadeOpacity_) {
        s.opacity = own.opacity;
    }
    if (cascadeColor_) {
        s.red = own.red;
        s.green = own.green;
        s.blue = own.blue;
    }
    return s;
}

// Draws one half of the children, chosen by the sign of z. The list is walked without a copy, so
// drawing must not add, remove or reorder this node's children.
void Node::visitChildren(Renderer& renderer, const Transform& world, const DrawState& forChildren,
                         bool below) {
    for (const Ref<Node>& child : children_) {
        if ((child->z_ < 0) == below) {
            child->visit(renderer, world, forChildren);
        }
    }
}

// A hidden node skips its whole branch. Otherwise children with negative z come first, then the
// node, then the rest: with children at -1, 0 and 3, the node is drawn between -1 and 0.
void Node::visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited) {
    if (!visible_) {
        return;
    }
    Ref<Node> keep(this);
    Transform world = parentToWorld * getNodeToParentTransform();
    DrawState forChildren = stateForChildren(inherited);
    visitChildren(renderer, world, forChildren, true);
    draw(renderer, world, ownState(inherited));
    visitChildren(renderer, world, forChildren, false);
}

void Node::draw(Renderer&, const Transform&, const DrawState&) {}

void Node::describe(NodeInfo&) const {}

} // namespace engine
