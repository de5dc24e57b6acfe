/*
 * Builds small node trees and checks how they order their children, link to parents, enter and
 * leave a scene, move between parents and turn local points into world points. Trees that need a
 * life cycle are hung under the fixture's `scene`, which is already running, so adding a node
 * there enters it at once. Timers need step() to advance frames. Ownership runs through Ref
 * handles, while a child's link to its parent is a plain pointer, so several cases let a handle go
 * and look at what is left.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/ColourLayer.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using NodeTreeTest = EngineTest;

// Lists the direct children in the order getChildren() holds them, so one comparison checks both
// which children there are and how they are sorted.
std::vector<std::string> names(const Node& parent) {
    std::vector<std::string> out;
    for (const auto& child : parent.getChildren()) {
        out.push_back(child->getName());
    }
    return out;
}

TEST_F(NodeTreeTest, ChildrenSortByZWithTiesInOrderOfAdding) {
    Ref<Node> parent = Node::create();
    // The first element spells out std::pair because the list's type is deduced from it; the
    // others can then be plain braces.
    for (auto [name, z] : {std::pair{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}}) {
        parent->addChild(Node::create(), z, name);
    }
    // Sorted by z this is b (-1), d (0), then a and c, which share 1 and keep the order they were
    // added in.
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "d", "a", "c"}));
    parent->getChildByName("a")->setLocalZOrder(1); // a change re-sorts: after its equals
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    // An integer as third argument is a tag, where the loop above passed a name; the lookup below
    // goes by that tag.
    parent->addChild(Node::create(), 5, 42);
    EXPECT_NE(parent->getChildByTag(42), nullptr);
}

TEST_F(NodeTreeTest, ADyingParentClearsItsChildrensLink) {
    Ref<Node> child = Node::create();
    WeakRef<Node> weakParent;
    {
        // The inner block holds the one strong handle to the parent, so the parent dies at its end
        // while `child` lives on through its own handle. Had the plain parent pointer not been
        // reset, it would dangle.
        Ref<Node> parent = Node::create();
        parent->addChild(child);
        weakParent = parent;
        EXPECT_EQ(child->getParent(), parent.get());
    }
    EXPECT_FALSE(weakParent.alive());
    EXPECT_EQ(child->getParent(), nullptr);
    child->setPosition(3, 4); // still fully usable
    // With no parent left this has nothing to detach from, and it must leave the node as it was.
    child->removeFromParent();
    EXPECT_EQ(child->getPosition(), Vec2(3, 4));
}

TEST_F(NodeTreeTest, EntersAndExitsWithTheScene) {
    struct Probe : Node {
        std::vector<std::string>* log = nullptr;
        void onEnter() override {
            // Logged before the base call, so a parent's line precedes those of its children even
            // where the base call is what reaches them.
            log->push_back(getName() + " enter");
            Node::onEnter();
        }
        void onExit() override {
            log->push_back(getName() + " exit");
            Node::onExit();
        }
    };
    std::vector<std::string> log;
    Ref<Probe> outer = makeRef<Probe>();
    outer->log = &log;
    outer->setName("outer");
    Ref<Probe> inner = makeRef<Probe>();
    inner->log = &log;
    inner->setName("inner");
    outer->addChild(inner);
    // A parent that is not running does not enter a child it is given; entry waits until the whole
    // branch joins a running scene.
    EXPECT_TRUE(log.empty());
    scene->addChild(outer);
    EXPECT_TRUE(inner->isRunning());
    outer->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"outer enter", "inner enter", "outer exit", "inner exit"}));
}

TEST_F(NodeTreeTest, ChildrenComeAndGoDuringEntry) {
    // On entering, a node replaces its sibling with a new one and starts a timer on it.
    struct Swapper : Node {
        // Runs while the group is still entering its children, so the list being walked changes
        // underfoot: a later sibling disappears and a new one is appended. The walk has to cope
        // with both.
        void onEnter() override {
            Node::onEnter();
            Node* parent = getParent();
            parent->removeChildByName("old");
            Ref<Node> fresh = Node::create();
            fresh->setName("fresh");
            // The timer is set before the node has a parent or is running. It must survive the
            // entry that follows and fire once frames advance.
            fresh->scheduleOnce([this](float) { fired = true; }, 0, "soon");
            parent->addChild(fresh);
        }
        bool fired = false;
    };
    Ref<Node> group = Node::create();
    Ref<Swapper> swapper = makeRef<Swapper>();
    group->addChild(swapper);
    // Added after the swapper with an equal z, so its turn to enter has not come when the swapper
    // removes it.
    group->addChild(Node::create(), 0, "old");
    scene->addChild(group);
    EXPECT_EQ(group->getChildByName("old"), nullptr);
    ASSERT_NE(group->getChildByName("fresh"), nullptr);
    EXPECT_TRUE(group->getChildByName("fresh")->isRunning());
    step(2);
    EXPECT_TRUE(swapper->fired);
}

TEST_F(NodeTreeTest, ReparentingKeepsTransformAndListeners) {
    Ref<Node> a = Node::create();
    Ref<Node> b = Node::create();
    Ref<Picture> chip = Picture::create();
    chip->setPosition(10, 20);
    chip->setAnchorPoint({0.25f, 0.75f});
    chip->addTouchListener(TouchListener::create());
    a->addChild(chip);
    // No removal from `a` comes first: adding a child that already has a parent moves it, so it is
    // never listed under both.
    b->addChild(chip);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    EXPECT_EQ(chip->getParent(), b.get());
    EXPECT_EQ(chip->getPosition(), Vec2(10, 20));
    EXPECT_EQ(chip->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(chip->touchListeners().size(), 1u);
}

TEST_F(NodeTreeTest, TransformsFollowAnchorScaleAndClockwiseRotation) {
    Ref<Node> parent = Node::create();
    parent->setPosition(100, 100);
    Ref<Node> node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 0);
    parent->addChild(node);
    // The anchor is the pivot: the centre lands on the position.
    EXPECT_EQ(node->convertToWorldSpace({20, 10}), Vec2(110, 100));
    node->setRotation(90); // clockwise: the node's +x points down
    // The point (40, 10) lies 20 to the right of the pivot (20, 10). A quarter turn clockwise
    // makes that offset (0, -20), so from the pivot's world place (110, 100) it lands on (110,
    // 80), y pointing up.
    Vec2 right = node->convertToWorldSpace({40, 10});
    EXPECT_NEAR(right.x, 110, 1e-3);
    EXPECT_NEAR(right.y, 80, 1e-3);
    // The box is the upright one around the turned node, so 40 by 20 becomes 20 by 40.
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
    node->setRotation(0);
    node->setScale(2);
    // The box is in the parent's space, so the parent's (100, 100) plays no part. The scaled size
    // is 80 by 40 around the position (10, 0): left is 10 - 40 = -30 and bottom is 0 - 20 = -20.
    EXPECT_EQ(node->getBoundingBox(), Rect(-30, -20, 80, 40));
    EXPECT_EQ(node->getContentSize(), Size(40, 20)) << "size ignores scale";
    Vec2 back = node->convertToNodeSpace(node->convertToWorldSpace({3, 7}));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 7, 1e-4);
}

TEST_F(NodeTreeTest, KindsStartWithTheirAnchorsAndSizes) {
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Node::create()->getContentSize(), Size(0, 0));
    EXPECT_EQ(Picture::create()->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(Label::createWithSystemFont("x", "Arial", 20)->getAnchorPoint(), Vec2(0.5f, 0.5f));
    Ref<Scene> s = Scene::create();
    EXPECT_EQ(s->getContentSize(), Stage::DesignSize);
    // Scenes and layers are placed by their corner but scale about their centre.
    Ref<ColourLayer> layer = ColourLayer::create({0, 0, 0, 128});
    layer->setPosition(0, 0);
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 1366, 768));
    layer->setScale(0.5f);
    // The centre (683, 384) stays put while the size halves to 683 by 384, so the left edge is 683
    // - 341.5 and the bottom 384 - 192.
    EXPECT_EQ(layer->getBoundingBox(), Rect(341.5f, 192, 683, 384));
}

TEST_F(NodeTreeTest, WeakHandlesExpireAndRunTimeTypesAreKnown) {
    WeakRef<Node> weak;
    {
        Ref<Node> node = Picture::create();
        weak = node;
        EXPECT_TRUE(weak.lock());
        // The handle's static type is Node, yet the cast and className() follow the object's real
        // type.
        EXPECT_TRUE(refCast<Picture>(node));
        EXPECT_FALSE(refCast<Label>(node));
        EXPECT_EQ(node->className(), "Picture");
    }
    EXPECT_FALSE(weak.lock());
    EXPECT_EQ(weak.get(), nullptr);
}

} // namespace
} // namespace engine::testing
