/*
 * Steps the scheduler through counted frames and checks when timers, one-shots and per-frame
 * updates fire, what setting them again does, and what happens when they are cancelled from inside
 * a callback. A plain step(n) counts as n frames of 1/60 s, so step(30) is half a second. Timers
 * set on a node depend on that node being in the running scene, while those set on
 * Scheduler::shared() belong to no scene and are removed by hand at the end of their test.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Scheduler.h"
#include "platform/engine/Stage.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

using TimersTest = EngineTest;

// A host's frame time is at most one short step, so that no frame runs a long gap's timers off.
TEST(FrameStepTest, AHostsFrameTimeIsOneBoundedStep) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Infinity gives 0 and not the cap, so a plain minimum would fail here; a huge but finite time
    // such as 3e38, which still fits in a float, does give the cap.
    const struct {
        double seconds;
        float step;
    } cases[] = {
        {1.0 / 60, 1.0f / 60},
        {0, 0},
        {-1, 0},
        {nan, 0},
        {infinity, 0},
        {-infinity, 0},
        {3e38, Stage::MaxFrameStep},
        {1e6, Stage::MaxFrameStep},
    };
    for (const auto& c : cases) {
        // The comparison is exact: an ordinary frame must come through as the same float, with no
        // rounding added.
        EXPECT_EQ(Stage::boundedStep(c.seconds), c.step) << c.seconds;
    }
}

TEST_F(TimersTest, TheFirstTickComesAfterAFullInterval) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0.5f, "tick");
    // 29 frames are 0.483 s, just short of the interval, and 31 are 0.517 s, just past it. Frame
    // 30 itself is avoided, since summed float steps may land on either side of 0.5.
    step(29);
    EXPECT_EQ(ticks, 0);
    step(2);
    EXPECT_EQ(ticks, 1);
    step(30);
    EXPECT_EQ(ticks, 2);
}

TEST_F(TimersTest, SettingAgainFollowsTheReSetRules) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    // A repeating timer set again while active is not doubled, and keeps its phase.
    int repeating = 0;
    node->schedule([&](float) { ++repeating; }, 0.5f, "repeat");
    step(20);
    node->schedule([&](float) { ++repeating; }, 0.5f, "repeat");
    // 32 frames since the first call are 0.533 s, so the tick is due. Had the second call
    // restarted the phase, only 12 frames (0.2 s) would have counted.
    step(12);
    EXPECT_EQ(repeating, 1);
    step(30);
    EXPECT_EQ(repeating, 2);

    // A one-shot set again restarts its wait.
    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    step(20);
    node->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    // 40 frames (0.667 s) after the first call but only 20 (0.333 s) after the second, so nothing
    // has fired; 12 more make 0.533 s.
    step(20);
    EXPECT_EQ(once, 0);
    step(12);
    EXPECT_EQ(once, 1);
    step(60);
    EXPECT_EQ(once, 1);
}

TEST_F(TimersTest, AOneShotFreesItsKeyBeforeItFires) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    std::vector<bool> scheduledInside;
    int fired = 0;
    // Named and captured by reference so that the callback can schedule itself again; it has to
    // outlive the steps below.
    std::function<void(float)> again = [&](float) {
        ++fired;
        // Read before the key is set again, so it tells whether the firing one-shot still holds
        // it.
        scheduledInside.push_back(node->isScheduled("chain"));
        if (fired < 3) {
            node->scheduleOnce(again, 0.1f, "chain");
        }
    };
    node->scheduleOnce(again, 0.1f, "chain");
    step(60);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(scheduledInside, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(node->isScheduled("chain"));
}

TEST_F(TimersTest, CancelledFromTheirOwnCallback) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    int a = 0, b = 0, c = 0;
    node->schedule(
        [&](float) {
            ++a;
            node->unschedule("a");
        },
        0, "a");
    node->schedule(
        [&](float) {
            ++b;
            node->unscheduleAllCallbacks(); // takes "c" with it, though it is due in this step
        },
        0.1f, "b");
    // Set after "b" with the same interval, so both fall due in one step and "b" runs first. Set
    // before it, "c" would tick once.
    node->schedule([&](float) { ++c; }, 0.1f, "c");
    step(20);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
    EXPECT_FALSE(node->isScheduled("b"));
}

TEST_F(TimersTest, ANodeFreedInsideItsOwnTimer) {
    bool ran = false;
    {
        Ref<Node> node = Node::create();
        scene->addChild(node);
        node->scheduleOnce(
            [&ran, raw = node.get()](float) {
                raw->removeFromParent(); // the last owner goes: freed when the callback returns
                // This write goes through the closure after the removal, so the callback's
                // captures must stay alive until it returns too.
                ran = true;
            },
            0.05f, "bye");
    }
    step(10);
    EXPECT_TRUE(ran);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TimersTest, TheUpdateIsNeverDoubledAndMaySwitchItselfOff) {
    struct Counter : Node {
        int updates = 0;
        int stopAt = 3;
        void update(float) override {
            if (++updates == stopAt) {
                unscheduleUpdate();
            }
        }
    };
    Ref<Counter> counter = makeRef<Counter>();
    scene->addChild(counter);
    counter->scheduleUpdate();
    counter->scheduleUpdate();
    step(10);
    EXPECT_EQ(counter->updates, 3);
    // One unscheduleUpdate() is enough after two scheduleUpdate() calls: they are not counted.
    EXPECT_FALSE(counter->isUpdateScheduled());
}

TEST_F(TimersTest, UpdatesRunBeforeTimersInTheOrderSet) {
    Ref<Node> node = Node::create();
    scene->addChild(node);
    std::vector<std::string> order;
    node->schedule([&](float) { order.push_back("timer 1"); }, 0.1f, "t1");
    Scheduler::shared().scheduleUpdate([&](float) { order.push_back("update"); }, "u");
    node->schedule([&](float) { order.push_back("timer 2"); }, 0.1f, "t2");
    // Five frames are 0.083 s, short of 0.1 s, so only updates have run and are cleared. The 0.05
    // s step then reaches 0.133 s and makes both timers due together.
    step(5);
    order.clear();
    step(1, 0.05f);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "timer 1", "timer 2"}));
    // The callback refers to the local vector, so it must leave the shared scheduler before the
    // test returns.
    Scheduler::shared().unscheduleUpdate("u");
}

TEST_F(TimersTest, TimersOfNoNodeSurviveSceneChanges) {
    int ticks = 0;
    Scheduler::shared().schedule([&](float) { ++ticks; }, 0.25f, "keepalive");
    Ref<Node> node = Node::create();
    scene->addChild(node);
    int nodeTicks = 0;
    node->schedule([&](float) { ++nodeTicks; }, 0.25f, "scene");
    step(20);
    runScene();
    step(40);
    // 60 frames in all are 1 s, or four intervals of 0.25 s. The node's timer got only the first
    // 20 frames (0.333 s), and the local Ref still holds the node, so it was the scene change that
    // stopped it.
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(nodeTicks, 1) << "the old scene's timers were cleaned up with it";
    Scheduler::shared().unschedule("keepalive");
}

TEST_F(TimersTest, TimeUntilNextDueTellsTheLoopHowLongToSleep) {
    Ref<Node> node = Node::create();
    // A negative result means that nothing is due, so a timer left behind in the shared scheduler
    // would fail this check.
    EXPECT_LT(Scheduler::shared().timeUntilNextDue(), 0);
    node->schedule([](float) {}, 2.0f, "later");
    EXPECT_LT(Scheduler::shared().timeUntilNextDue(), 0) << "a node outside the scene is not due";
    scene->addChild(node);
    step(60);
    // 60 frames use up 1 s of the 2 s; the tolerance is a little more than one frame.
    EXPECT_NEAR(Scheduler::shared().timeUntilNextDue(), 1.0f, 0.02f);
}

} // namespace
} // namespace engine::testing
