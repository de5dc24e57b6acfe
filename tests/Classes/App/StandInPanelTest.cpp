// The stand-in panel follows its queue, and watches it every frame only while a request waits or
// its panel shows: with nothing waiting a still screen lets the frame loop sleep.

#include "Classes/App/StandInPanel.h"
#include "platform/desktop/StandIn.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace {

using shelltest::ShellTest;

class StandInPanelTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        app::StandInPanel::install(queue());
        run(engine::Scene::create());
    }
    // The panel keeps the queue it was given for the rest of the program.
    static desktop::StandIn& queue() {
        static desktop::StandIn requests;
        return requests;
    }
    bool panelShows() const { return running() && running()->getChildByName("stand_in"); }
    static bool watching() { return engine::Scheduler::shared().timeUntilNextDue() == 0; }
};

TEST_F(StandInPanelTest, WatchesTheQueueOnlyWhileARequestWaits) {
    step(2);
    EXPECT_FALSE(watching()) << "nothing waits";

    bool completed = false;
    queue().push({desktop::StandInKind::Video, "Watch a video?", [&completed] { completed = true; }, {}});
    step(2);
    EXPECT_TRUE(panelShows());
    EXPECT_TRUE(watching()) << "a request waits";

    // Answered without the panel: it goes, and the watch with it.
    queue().complete();
    EXPECT_TRUE(completed);
    stepSeconds(2);
    EXPECT_FALSE(panelShows());
    EXPECT_FALSE(watching()) << "the request was answered";

    // A scene change that takes the panel away while a request waits brings it back.
    queue().push({desktop::StandInKind::Share, "Share?", {}, {}});
    step(2);
    ASSERT_TRUE(panelShows());
    run(engine::Scene::create());
    step(2);
    EXPECT_TRUE(panelShows()) << "on the new scene";
    queue().cancel();
    stepSeconds(2);
    EXPECT_FALSE(watching());
}

} // namespace
