/*
 * Runs the city selection scene inside the shell's test harness and checks two decisions it takes:
 * whether building it brings up the rating prompt, and whether tapping a city leads on to its
 * table. The roulette scene builder is replaced by a stub that records the requested city in a
 * shared string, so a test reads that string to learn what was opened.
 */
#include "Classes/Roulette/RouletteSelectThemeScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/RatemeAlert.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

namespace shelltest {
namespace {

class RouletteSelectThemeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (int32_t city = 1; city <= 8; ++city) {
            picture("ui/Cities/city" + std::to_string(city) + "/button.png", 120, 300);
        }
        shellServices().sceneBuilders[LoadingSplash::RouletteGame] = [this](const std::string& city) {
            opened = city;
            return engine::Scene::create();
        };
    }

    // The prompt is found by its type among the layer's direct children, so one nested deeper
    // would count as not shown.
    bool ratePromptShown() {
        auto* layer = sceneChild<RouletteSelectThemeScene>();
        for (const auto& child : layer->getChildren()) {
            if (dynamic_cast<RatemeAlert*>(child.get())) {
                return true;
            }
        }
        return false;
    }

    std::string opened;
};

TEST_F(RouletteSelectThemeTest, AsksForARatingByLaunchCountAndLevel) {
    struct Case {
        uint32_t level;
        int64_t launches;
        bool shown;
        int64_t launchesAfter;
        int64_t spinCounterAfter;
    };
    // The spin counter starts at 1: the rating prompt while spinning was already used.
    const Case cases[] = {
        {2, 0, false, 0, 1}, {2, 3, true, 0, 1}, {3, 4, false, 4, 0},
        {9, 6, false, 6, 1}, {9, 9, true, 0, 0}, {8, 18, true, 0, 0},
    };
    for (const Case& c : cases) {
        profile().setLevel(c.level);
        profile().setOpenCountApp(c.launches);
        // Set again for each row because building the scene can use it up: the level 3 row leaves
        // 0, and the level 9 row after it expects to end at 1.
        profile().setShowRateWhenSpinning(1, 1);
        run(RouletteSelectThemeScene::createScene());
        EXPECT_EQ(ratePromptShown(), c.shown) << c.level << " " << c.launches;
        EXPECT_EQ(profile().getOpenCountApp(), c.launchesAfter) << c.level << " " << c.launches;
        EXPECT_EQ(profile().getShowRateWhenSpinning(1), c.spinCounterAfter) << c.level << " " << c.launches;
    }
}

TEST_F(RouletteSelectThemeTest, AnOpenCityOpensItsTableAndALockedOneNothing) {
    profile().setLevel(7);
    run(RouletteSelectThemeScene::createScene());
    // It runs no cloud-save pump: it takes no part in the economy.
    EXPECT_FALSE(sceneChild<RouletteSelectThemeScene>()->isScheduled(BaseScene::PumpKey));
    // The locked city goes first because the recorded name is never cleared; after city3 had
    // opened, the check for an empty name could not hold.
    ASSERT_TRUE(tap("city4"));
    stepSeconds(1);
    EXPECT_EQ(opened, "");
    ASSERT_TRUE(tap("city3"));
    stepSeconds(1);
    EXPECT_EQ(opened, "city3");
}

} // namespace
} // namespace shelltest
