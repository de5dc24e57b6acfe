/*
 * Checks how the stage changes scenes, fits the design area into the window, runs posted functions
 * and lists what is visible. Scene changes are requests that a later step() carries out, so the
 * tests ask, step and then look. LoggedScene writes its life events into the log held by the
 * fixture, and comparing that log checks which events came and in what order. The layout tests set
 * the window size first and then start a scene, because a scene keeps the visible area it was made
 * for.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Inspector.h"
#include "platform/engine/Stage.h"
#include "platform/engine/Transition.h"

#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
namespace {

// A scene that logs its life under its name.
class LoggedScene : public Scene {
public:
    // Construction is logged here, at the time of the request, so the log can tell it from the
    // later entry.
    static Ref<LoggedScene> create(const std::string& name, std::vector<std::string>& log) {
        Ref<LoggedScene> scene = make<LoggedScene>();
        scene->setName(name);
        scene->log_ = &log;
        log.push_back(name + " built");
        return scene;
    }
    std::string className() const override { return "LoggedScene"; }
    // The hooks call the base first and log afterwards, so a line means that the base class has
    // done its part of the event.
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(getName() + " enters");
    }
    void onExit() override {
        Scene::onExit();
        log_->push_back(getName() + " exits");
    }
    void onTransitionFinished() override {
        Scene::onTransitionFinished();
        log_->push_back(getName() + " transition finished");
    }
    void cleanup() override {
        Scene::cleanup();
        log_->push_back(getName() + " cleaned up");
    }

private:
    // Set in create() and used by the hooks without a null check, so scenes of this class must be
    // made through create().
    std::vector<std::string>* log_ = nullptr;
};

class StageTest : public EngineTest {
protected:
    // Outlives the scenes, which log until the stage lets them go.
    std::vector<std::string> log;
};

TEST_F(StageTest, ReplacementTakesEffectBetweenFramesInItsOrder) {
    Stage& stage = Stage::shared();
    stage.replaceScene(LoggedScene::create("old", log));
    step();
    // The arrival of the old scene is not under test, so the log starts afresh with the change.
    log.clear();

    stage.replaceScene(LoggedScene::create("new", log));
    EXPECT_EQ(stage.getRunningScene()->getName(), "old") << "the caller goes on safely";
    step();
    // The old scene is out and cleaned up before the new one enters, so without a transition the
    // two never run side by side. The finished event comes even though there was no transition.
    EXPECT_EQ(log, (std::vector<std::string>{"new built", "old exits", "old cleaned up", "new enters",
                                             "new transition finished"}));
}

TEST_F(StageTest, TheLastRequestWins) {
    Stage& stage = Stage::shared();
    stage.replaceScene(LoggedScene::create("first", log));
    stage.replaceScene(LoggedScene::create("second", log));
    step();
    EXPECT_EQ(stage.getRunningScene()->getName(), "second");
    // The first scene was built, but its request was overwritten before a step could carry it out,
    // so it never enters.
    EXPECT_EQ(std::count(log.begin(), log.end(), "first enters"), 0);
}

TEST_F(StageTest, TheCrossFadeLastsOneSecondAndTakesNoTouches) {
    Stage& stage = Stage::shared();
    stage.replaceScene(LoggedScene::create("old", log));
    step();
    int touched = 0;
    Ref<TouchListener> listener = TouchListener::create();
    // The count is raised before it is compared, so the result is always true: the listener counts
    // each touch and claims it.
    listener->onBegan = [&touched](const Touch&) { return ++touched > 0; };
    Ref<LoggedScene> next = LoggedScene::create("new", log);
    next->addTouchListener(listener);
    log.clear();
    // The transition is a scene itself and stands as the running one until the fade ends; the new
    // scene is wrapped inside it.
    stage.replaceScene(Transition::create(Transition::DefaultDuration, next));
    step();
    EXPECT_TRUE(stage.isInTransition());
    EXPECT_EQ(stage.getRunningScene()->className(), "Transition");
    tapAt({10, 10});
    EXPECT_EQ(touched, 0);
    // Late in the fade the new scene has entered and the old one has not yet left: both are alive
    // while they blend.
    step(50);
    EXPECT_EQ(log, (std::vector<std::string>{"new enters"}));
    step(12);
    // The old scene goes when the fade ends, and the new one hears of the finished transition
    // after that.
    EXPECT_EQ(log, (std::vector<std::string>{"new enters", "old exits", "old cleaned up",
                                             "new transition finished"}));
    // The wrapper has gone and the new scene itself is running, so the same tap now reaches its
    // listener.
    EXPECT_EQ(stage.getRunningScene(), next.get());
    tapAt({10, 10});
    EXPECT_EQ(touched, 1);
}

TEST_F(StageTest, ScenesStackAndPopByOneOrToTheRoot) {
    Stage& stage = Stage::shared();
    stage.replaceScene(LoggedScene::create("root", log));
    step();
    stage.pushScene(LoggedScene::create("a", log));
    step();
    stage.pushScene(LoggedScene::create("b", log));
    step();
    // The depth includes the running scene: root, a and b.
    EXPECT_EQ(stage.getSceneStackDepth(), 3u);
    stage.popScene();
    step();
    EXPECT_EQ(stage.getRunningScene()->getName(), "a");
    stage.pushScene(LoggedScene::create("c", log));
    step();
    // Drops both c and a in one go, though c alone was on top.
    stage.popToRootScene();
    step();
    EXPECT_EQ(stage.getSceneStackDepth(), 1u);
    EXPECT_EQ(stage.getRunningScene()->getName(), "root");
    // The root was covered, not thrown away, and runs again once it is uncovered.
    EXPECT_TRUE(stage.getRunningScene()->isRunning());
}

TEST_F(StageTest, TheVisibleAreaFollowsTheWindowShape) {
    Stage& stage = Stage::shared();
    struct Case {
        int width, height;
        Vec2 origin;
        Size size;
    };
    // The design is 1366 by 768. At 1024 by 768 the scale is 1 and 342 units do not fit, so 171 go
    // on either side. At 2520 by 1080 the scale is 1080 / 768 = 1.40625 and the design takes about
    // 1921 pixels, which leaves room for bars.
    const Case cases[] = {
        {1024, 768, {171, 0}, {1024, 768}},  // 4:3 crops the sides about the centre
        {2048, 1536, {171, 0}, {1024, 768}}, // the same at twice the pixels
        {2520, 1080, {0, 0}, {1366, 768}},   // 21:9 shows the whole design with bars
        {1366, 768, {0, 0}, {1366, 768}},    // the design size itself
    };
    // Each shape as a launch at it has it: the scene is made after the window has its size.
    for (const Case& c : cases) {
        stage.setFrameSize(c.width, c.height);
        runScene();
        EXPECT_EQ(stage.getVisibleOrigin(), c.origin) << c.width << "x" << c.height;
        EXPECT_EQ(stage.getVisibleSize(), c.size) << c.width << "x" << c.height;
    }
    // 16:9 exactly fills the height and crops a sliver; the design centre stays at the window's.
    stage.setFrameSize(1920, 1080);
    runScene();
    // The scale is again 1.40625, and 1920 / 1.40625 = 1365.33, a little less than the design's
    // 1366.
    EXPECT_NEAR(stage.getVisibleSize().width, 1365.33f, 0.01f);
    Vec2 centre = stage.designToPixels({683, 384});
    EXPECT_NEAR(centre.x, 960, 0.01f);
    EXPECT_NEAR(centre.y, 540, 0.01f);
    stage.setFrameSize(2520, 1080);
    runScene();
    // The design's left edge sits where the bar ends: (2520 - 1920.94) / 2, about 299.5 pixels.
    EXPECT_NEAR(stage.designToPixels({0, 0}).x, (2520 - 1366 * 1080.0f / 768) / 2, 0.01f) << "bar width";
}

TEST_F(StageTest, AResizedWindowShowsTheRunningSceneWholeAndTheNextLaysOutForIt) {
    Stage& stage = Stage::shared();
    struct Case {
        int width, height;
        // The visible area that a scene made at this size lays out in.
        Vec2 origin;
        Size size;
    };
    const Case cases[] = {{1024, 768, {171, 0}, {1024, 768}},
                          {800, 600, {171, 0}, {1024, 768}},
                          {1600, 720, {0, 0}, {1366, 768}},
                          {2000, 600, {0, 0}, {1366, 768}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        // The launch shapes are the design's own, a narrower and a wider one, so every resize is
        // tried from different starting areas.
        for (const Vec2 launch : {Vec2{1366, 768}, Vec2{1024, 768}, Vec2{2340, 1080}}) {
            stage.setFrameSize(static_cast<int32_t>(launch.x), static_cast<int32_t>(launch.y));
            runScene();
            // Taken before the resize, as the area the running scene must keep.
            const Rect laidOut{stage.getVisibleOrigin(), stage.getVisibleSize()};
            stage.setFrameSize(c.width, c.height);
            // The running scene keeps its area, and every corner of it lies within the window.
            EXPECT_EQ(stage.getVisibleOrigin(), laidOut.origin);
            for (const Vec2 corner : {laidOut.origin, laidOut.origin + Vec2{laidOut.size.width, 0},
                                      laidOut.origin + Vec2{0, laidOut.size.height},
                                      laidOut.origin + Vec2{laidOut.size.width, laidOut.size.height}}) {
                const Vec2 pixel = stage.designToPixels(corner);
                // The margin of 0.01 pixel allows for rounding in the float arithmetic.
                EXPECT_GE(pixel.x, -0.01f);
                EXPECT_LE(pixel.x, static_cast<float>(c.width) + 0.01f);
                EXPECT_GE(pixel.y, -0.01f);
                EXPECT_LE(pixel.y, static_cast<float>(c.height) + 0.01f);
            }
            // Touches land where the scene is drawn.
            const Vec2 middle = stage.pixelsToDesign({c.width / 2.0f, c.height / 2.0f});
            // The middle of the window must be the middle of the laid-out area, so any space left
            // over is shared equally between opposite sides.
            EXPECT_NEAR(middle.x, laidOut.midX(), 0.01f);
            EXPECT_NEAR(middle.y, laidOut.midY(), 0.01f);
            // The next scene lays out for the new shape and fills the window as a launch would.
            runScene();
            EXPECT_EQ(stage.getVisibleOrigin(), c.origin);
            EXPECT_EQ(stage.getVisibleSize(), c.size);
            // If the sides are cropped, the visible area starts at pixel 0. Otherwise a bar comes
            // first: for 1600 by 720 it is (1600 - 1280.625) / 2, about 159.7 pixels.
            EXPECT_NEAR(stage.designToPixels(c.origin).x,
                        c.size.width < 1366 ? 0 : (c.width - 1366 * c.height / 768.0f) / 2, 0.01f);
        }
    }
}

TEST_F(StageTest, PostedFunctionsRunInOrderBeforeTheNextFrame) {
    Stage& stage = Stage::shared();
    std::vector<int> order;
    std::thread worker([&stage, &order] {
        for (int i = 0; i < 100; ++i) {
            // Posting is done from another thread, while the functions run in step() on the test's
            // thread. `i` is captured by value, since the loop has moved on by then.
            stage.post([&order, i] { order.push_back(i); });
        }
    });
    // After the join all 100 functions are posted, so the empty list shows that posting alone runs
    // none of them.
    worker.join();
    EXPECT_TRUE(order.empty()) << "kept until the loop runs";
    // Posts a second function while the first is being run by the step.
    stage.post([&] { stage.post([&order] { order.push_back(-1); }); });
    step();
    // Exactly 100: the function posted during this step has not run yet. If it had, a function
    // that keeps posting itself could hold up the frame for ever.
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    }
    step();
    EXPECT_EQ(order.back(), -1) << "posted while running: the next frame";
}

TEST_F(StageTest, TheTreeListsVisibleNodesWithTheirBoxes) {
    Ref<Node> panel = Node::create();
    panel->setName("panel");
    panel->setContentSize({100, 50});
    panel->setPosition(10, 20);
    scene->addChild(panel);
    Ref<Node> hidden = Node::create();
    hidden->setVisible(false);
    // A child that is itself visible, under a hidden parent: it must be left out too, so four
    // nodes give two entries.
    hidden->addChild(Node::create());
    scene->addChild(hidden);
    std::vector<NodeInfo> tree = visibleTree();
    ASSERT_EQ(tree.size(), 2u);
    // The parent is listed before its children, starting with the scene.
    EXPECT_EQ(tree[0].className, "Scene");
    EXPECT_EQ(tree[1].name, "panel");
    EXPECT_EQ(tree[1].box, Rect(10, 20, 100, 50));
    // The text is compared whole, so the order of the keys and the form of the numbers count.
    // Fields that a plain node does not fill are written as empty strings, not left out.
    EXPECT_EQ(visibleTreeJson(),
              "[{\"class\":\"Scene\",\"name\":\"\",\"text\":\"\",\"picture\":\"\",\"box\":[0,0,1366,768],"
              "\"enabled\":true},{\"class\":\"Node\",\"name\":\"panel\",\"text\":\"\",\"picture\":\"\","
              "\"box\":[10,20,100,50],\"enabled\":true}]");
}

} // namespace
} // namespace engine::testing
