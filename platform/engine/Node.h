#pragma once
// The node tree. A node is placed from its parent's lower-left corner; its anchor, a fraction of
// its size, is the pivot of scale, rotation and skew. Parents own their children; a dying parent
// clears its children's parent link, because cards and overlays outlive scenes.

#include "platform/engine/Action.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TouchListener.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Renderer;
class Scene;

// What a node passes on to its children while drawing.
struct DrawState {
    // The opacity (0 to 1) and tint (0 to 1 per channel) that reach this node from above.
    float opacity = 1;
    float red = 1, green = 1, blue = 1;
};

// One line of the test driver's tree.
struct NodeInfo {
    std::string className;
    std::string name;
    std::string text;
    std::string picture;
    Rect box; // world (design) points
    bool enabled = true;
};

class Node : public Object {
public:
    static constexpr int32_t NoTag = -1;

    static Ref<Node> create();
    ~Node() override;

    // The class name the test driver reports; game classes override it.
    virtual std::string className() const { return "Node"; }

    // Children.
    void addChild(const Ref<Node>& child);
    void addChild(const Ref<Node>& child, int32_t z);
    void addChild(const Ref<Node>& child, int32_t z, int32_t tag);
    void addChild(const Ref<Node>& child, int32_t z, const std::string& name);
    // Removing with clean-up drops the actions and timers of the whole subtree; without it they
    // resume when the node is added again. Removing a node that has no parent is harmless.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int32_t tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    // Spares this node's own actions and timers.
    virtual void removeAllChildren(bool cleanup = true);
    // In drawing order: by z, ties in order of adding.
    const std::vector<Ref<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int32_t tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    Node* getParent() const { return parent_; }
    // The nearest scene at or above this node; null outside any scene.
    Scene* getScene() const;
    // A z change re-sorts the node among its siblings, after those of equal z.
    void setLocalZOrder(int32_t z);
    int32_t getLocalZOrder() const { return z_; }

    // Placement.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    // Size ignores scale and children; resizing does not shift the children.
    virtual void setContentSize(Size size);
    Size getContentSize() const { return size_; }
    void setScale(float scale);
    void setScale(float x, float y);
    void setScaleX(float x);
    void setScaleY(float y);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Clockwise degrees; never wrapped.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }
    // Scenes and layers are placed by their lower-left corner whatever their anchor, which then
    // only serves as the pivot of scale and rotation.
    void setPlacedByCorner(bool byCorner);
    bool isPlacedByCorner() const { return placedByCorner_; }

    // Looks.
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    // Opacity and tint reach the children only where cascading is on, level by level.
    virtual void setCascadeOpacityEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Switches opacity cascading on or off for the whole subtree (a popup that fades).
    void setCascadeOpacityRecursive(bool on);

    // Identity and attached data.
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int32_t tag) { tag_ = tag; }
    int32_t getTag() const { return tag_; }
    void setUserData(std::any data) { userData_ = std::move(data); }
    const std::any& getUserData() const { return userData_; }
    template <typename T> T* userData() { return std::any_cast<T>(&userData_); }
    void setUserObject(Ref<Object> object) { userObject_ = std::move(object); }
    Object* getUserObject() const { return userObject_.get(); }

    // Entering and leaving the running scene; overrides call the base first.
    virtual void onEnter();
    virtual void onExit();
    // Follows onEnter once the scene's transition (if any) has ended.
    virtual void onTransitionFinished();
    bool isRunning() const { return running_; }
    // Drops the actions, timers and update of this node and its subtree.
    virtual void cleanup();

    // Actions. Started outside the running scene they wait for entry; they pause on exit.
    Ref<Action> runAction(const Ref<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int32_t tag);
    Action* getActionByTag(int32_t tag) const;
    size_t getNumberOfRunningActions() const;

    // Timers, keyed per node. The first tick comes after a full interval. A repeating timer set
    // again under an active key keeps running (its interval changes); a one-shot set again
    // restarts. A one-shot frees its key before it fires.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, uint32_t repeats, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    // The per-frame update calls update(dt); switching it on twice is one update.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float dt);

    // Touch listeners work only while the node is in the running scene and die with it.
    void addTouchListener(const Ref<TouchListener>& listener);
    void removeTouchListener(TouchListener* listener);
    // Spares the children's listeners.
    void removeTouchListeners();
    const std::vector<Ref<TouchListener>>& touchListeners() const { return touchListeners_; }

    // Coordinates.
    const Transform& getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // In the parent's space, scale and rotation included.
    Rect getBoundingBox() const;
    // The same box in world (design) points.
    Rect getWorldBoundingBox() const;
    // Visible itself and with every ancestor visible.
    bool isVisibleInTree() const;

    // Drawing. visit draws the subtree: negative z children first, then the node, then the rest.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld, const DrawState& inherited);
    // Draws this node alone; `state` is the node's own displayed opacity and tint.
    virtual void draw(Renderer& renderer, const Transform& nodeToWorld, const DrawState& state);
    // What this node hands to its children, from what reached it.
    virtual DrawState stateForChildren(const DrawState& inherited) const;
    DrawState ownState(const DrawState& inherited) const;

    // Fills the driver's text, picture and enabled fields; the base fills nothing.
    virtual void describe(NodeInfo& info) const;

    // Constructors only zero the fields; create() builds through make<T>() so that init runs.
    Node();

protected:
    // Initialisation after construction; create() functions call it and give up on false.
    virtual bool init();
    // Where added children go; a scroll view sends them into its content.
    virtual void insertChild(const Ref<Node>& child, int32_t z);
    // Adds to this node's own children, whatever insertChild does.
    void attachChild(const Ref<Node>& child, int32_t z);
    void markTransformDirty();
    // The children's draw list: those below the node, and those above.
    void visitChildren(Renderer& renderer, const Transform& world, const DrawState& forChildren, bool below);

    // Builds a node of type T with create()-style initialisation.
    template <typename T, typename... Args> static Ref<T> make(Args&&... args) {
        Ref<T> node(new T(std::forward<Args>(args)...));
        return static_cast<Node*>(node.get())->init() ? node : Ref<T>();
    }

private:
    void detachChild(size_t index, bool cleanup);
    void placeChild(const Ref<Node>& child);

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<Ref<TouchListener>> touchListeners_;
    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    int32_t z_ = 0;
    int32_t tag_ = NoTag;
    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::White;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool placedByCorner_ = false;
    mutable bool transformDirty_ = true;
    mutable Transform toParent_;
    std::string name_;
    std::any userData_;
    Ref<Object> userObject_;
};

} // namespace engine
