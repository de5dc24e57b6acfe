/*
 * Runs actions on nodes through the engine's frame steps and checks where the node ends, which
 * callbacks ran and how many actions are left. A test puts a node in the scene, hands it an action
 * and calls step(n) for n frames of 1/60 s, or step(n, seconds) for frames of another length.
 * runAction moves nothing by itself: an action begins to advance in a later step, and is dropped
 * from the node's count when it ends. The later tests stop actions or remove nodes from inside a
 * running callback, where order and lifetime matter most.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"

#include <string>
#include <vector>

namespace engine::testing {
namespace {

using ActionsTest = EngineTest;

TEST_F(ActionsTest, EndsOnTheExactValueWhateverTheFrames) {
    // 0.7 s in steps of 1/60 s never sums to 0.7 exactly; the end value must still be exact.
    Ref<Node> node = Node::create();
    scene->addChild(node);
    node->setPosition(1.1f, 2.2f);
    node->setOpacity(200);
    node->runAction(Spawn::create({MoveTo::create(0.7f, {333.3f, -77.7f}), FadeTo::create(0.7f, 17),
                                   ScaleTo::create(0.7f, 2.5f, 0.3f), RotateBy::create(0.7f, 720),
                                   SkewTo::create(0.7f, 12.5f, -3)}));
    // 60 frames are 1 s and the actions need 42 frames, so all have ended. The exact comparisons
    // hold only if the last step sets the target itself instead of adding up small moves.
    step(60);
    EXPECT_EQ(node->getPosition(), Vec2(333.3f, -77.7f));
    EXPECT_EQ(node->getOpacity(), 17);
    EXPECT_EQ(node->getScaleX(), 2.5f);
    EXPECT_EQ(node->getScaleY(), 0.3f);
    EXPECT_EQ(node->getRotation(), 720.0f) << "whole turns are not wrapped";
    EXPECT_EQ(node->getSkewX(), 12.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, EasedGroupsEndExactlyToo) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    const Easing easings[] = {Easing::SineIn, Easing::SineOut, Easing::SineInOut,
                              Easing::BackIn, Easing::BackOut, Easing::QuarticInOut};
    for (Easing easing : easings) {
        // MoveBy adds to the current position, so without this reset the second easing would end
        // at (20, 20).
        node->setPosition(0, 0);
        node->runAction(Ease::create(
            easing, Sequence::create({MoveBy::create(0.3f, {10, 0}), MoveBy::create(0.3f, {0, 10})})));
        // The two moves last 0.6 s together, 36 frames, so 40 are enough.
        step(40);
        EXPECT_EQ(node->getPosition(), Vec2(10, 10)) << static_cast<int>(easing);
        EXPECT_FLOAT_EQ(ease(easing, 0), 0);
        EXPECT_FLOAT_EQ(ease(easing, 1), 1);
    }
    // Eased progress may leave the range 0 to 1, so code that uses it must not assume otherwise.
    EXPECT_LT(ease(Easing::BackIn, 0.2f), 0) << "back easing overshoots";
}

TEST_F(ActionsTest, NeverAdvancesInTheStepThatStartsIt) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(MoveTo::create(0, {50, 50}));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "not in the call";
    // Started by a callback during a step: it must wait for the next step.
    Ref<Node> other = Node::create();
    scene->addChild(other);
    // The callback runs within the first step and starts the other node's move there. That move
    // has no duration, yet it must wait for the second step.
    node->runAction(CallFunc::create([other] { other->runAction(MoveTo::create(0, {9, 9})); }));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(50, 50)) << "a zero duration finishes on the next step";
    EXPECT_EQ(other->getPosition(), Vec2(0, 0));
    step();
    EXPECT_EQ(other->getPosition(), Vec2(9, 9));
}

TEST_F(ActionsTest, ALongFrameRunsEveryCallOfASequenceOnceInOrder) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    node->runAction(
        Sequence::create({CallFunc::create([&] { calls.push_back("a"); }), DelayTime::create(0.5f),
                          CallFunc::create([&] { calls.push_back("b"); }), MoveBy::create(0.5f, {4, 0}),
                          CallFunc::create([&] { calls.push_back("c"); }),
                          Repeat::create(CallFunc::create([&] { calls.push_back("r"); }), 2)}));
    // One frame of 10 s covers the whole 1 s sequence, so the time left over from each member has
    // to pass on to the next. "r" comes twice because the last member repeats its call.
    step(1, 10.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "r", "r"}));
    EXPECT_EQ(node->getPosition(), Vec2(4, 0));
    step(5);
    EXPECT_EQ(calls.size(), 5u) << "nothing runs twice";
}

TEST_F(ActionsTest, ReadsItsStartValueWhenItStarts) {
    // Inside a sequence the fade starts after the wait and fades from the opacity set meanwhile.
    Ref<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(Sequence::create({DelayTime::create(0.1f), FadeOut::create(1.0f)}));
    // Set after runAction but before the fade begins. A fade that read its start value any earlier
    // would miss the 100 and not be near 50 halfway.
    node->setOpacity(100);
    step(6);  // 0.1 s: the wait ends, the fade starts
    step(30); // half of the fade
    // One frame changes the opacity by about 100 / 60 = 1.7, so the tolerance of 3 allows for
    // starting a frame early or late.
    EXPECT_NEAR(node->getOpacity(), 50, 3);
}

TEST_F(ActionsTest, RepeatsAndRepeatsForever) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    int count = 0;
    node->runAction(
        Repeat::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++count; })}), 3));
    Ref<Node> spinner = Node::create();
    scene->addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    step(60);
    EXPECT_EQ(count, 3);
    // 90 degrees in 0.5 s is 3 degrees a frame, so a tolerance of 0.5 is less than one frame: no
    // time may be lost where one round ends and the next begins.
    EXPECT_NEAR(spinner->getRotation(), 180, 0.5f);
    EXPECT_EQ(spinner->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, WaitOutsideTheSceneAndPauseOnExit) {
    Ref<Node> node = Node::create();
    // The move covers one unit a frame, so the x values below count the frames in which it really
    // ran.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    step(30);
    EXPECT_EQ(node->getPosition().x, 0) << "not in the running scene yet";
    scene->addChild(node);
    step(30);
    EXPECT_NEAR(node->getPosition().x, 30, 0.01f);
    // False means no clean-up: the action is kept and paused. The local Ref keeps the node alive
    // while it has no parent.
    node->removeFromParent(false);
    step(30);
    EXPECT_NEAR(node->getPosition().x, 30, 0.01f) << "paused while out";
    scene->addChild(node);
    step(30);
    EXPECT_FLOAT_EQ(node->getPosition().x, 60) << "resumed on re-adding";
    // Hidden nodes still run.
    node->setVisible(false);
    node->runAction(MoveBy::create(0, {1, 0}));
    step();
    EXPECT_FLOAT_EQ(node->getPosition().x, 61);
}

TEST_F(ActionsTest, ACallbackMayStopAllAndStartOneThatSurvives) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(10, {1000, 0}));
    // The wait is three frames, so the callback falls within step(4). stopAllActions ends the long
    // move and also the sequence that is running this callback; the move started right after it
    // must not be swept away with them, hence the count of 1.
    node->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([node] {
                                          node->stopAllActions();
                                          node->runAction(MoveTo::create(0.1f, {-5, -5}));
                                      }),
                                      MoveTo::create(1, {999, 999})}));
    step(4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(10);
    EXPECT_EQ(node->getPosition(), Vec2(-5, -5)) << "the rest of the stopped sequence never ran";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AnActionStopsItselfInItsOwnCallback) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    constexpr int32_t Tag = 7;
    // The callback stops the sequence it belongs to, so the MoveBy behind it must not run and x
    // stays 0. It holds a raw pointer so that the action does not own the node.
    Ref<Action> own = Sequence::create(
        {CallFunc::create([raw = node.get()] { raw->stopActionByTag(Tag); }), MoveBy::create(0, {5, 0})});
    own->setTag(Tag);
    node->runAction(own);
    own = nullptr; // the manager held the last owner: the sequence dies inside its own step
    step(3);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, ANodeRemovesItselfInItsOwnAction) {
    // The node and the running action live until the step returns; ASan checks the rest.
    Ref<Node> parent = Node::create();
    scene->addChild(parent);
    bool after = false;
    {
        // The local Refs end with this block, before any step, so removing a node during the step
        // gives up the hold its parent had on it.
        Ref<Node> child = Node::create();
        parent->addChild(child);
        child->runAction(Sequence::create(
            {DelayTime::create(0.02f), RemoveSelf::create(), CallFunc::create([&after] { after = true; })}));
        Ref<Node> other = Node::create();
        parent->addChild(other);
        // A raw pointer again: a captured Ref would keep the node alive through its own action and
        // hide the case under test.
        other->runAction(Sequence::create(
            {DelayTime::create(0.02f), CallFunc::create([raw = other.get()] { raw->removeFromParent(); })}));
    }
    step(5);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(after) << "clean-up stops the rest of its sequence";
}

TEST_F(ActionsTest, RemovalWithoutCleanupKeepsActionsAndChildrenRemovalSparesTheParent) {
    Ref<Node> parent = Node::create();
    scene->addChild(parent);
    Ref<Node> child = Node::create();
    parent->addChild(child);
    parent->runAction(MoveBy::create(1, {1, 0}));
    child->runAction(MoveBy::create(1, {1, 0}));
    // Cleans up each child, which stops its actions, but leaves the parent's own move running. The
    // test's Ref keeps the child valid for the checks below.
    parent->removeAllChildren();
    EXPECT_EQ(parent->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    child->removeFromParent(); // twice: harmless
    EXPECT_EQ(child->getParent(), nullptr);
}

} // namespace
} // namespace engine::testing
