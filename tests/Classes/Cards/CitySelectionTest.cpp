/*
 * Runs the same checks over the city selections of blackjack, baccarat and casino war, which share
 * the SelectionScene type. Each entry of kSelections can build its scene anew and names the table
 * it leads to. The tests set the player's level before building a scene, then look at the locks,
 * tap cities and the back button, and measure the scrolling row.
 */
#include "Classes/Cards/BJSelectThemeScene.h"
#include "Classes/Cards/BaccaratSelectThemeScene.h"
#include "Classes/Cards/CasinowarThemeScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/MainMenuScene.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Label.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TextureCache.h"

#include <functional>

namespace shelltest {
namespace {

struct Selection {
    const char* name;
    // A function rather than a finished scene, so that every run starts with a new one built for
    // the current level.
    std::function<engine::Ref<engine::Scene>()> build;
    // The key under which a test registers its own builder, to see which city was opened.
    LoadingSplash::TargetSceneType table;
};

const Selection kSelections[] = {
    {"blackjack", [] { return BJSelectThemeScene::createScene(); }, LoadingSplash::BlackjackGame},
    {"baccarat", [] { return BaccaratSelectThemeScene::createScene(); }, LoadingSplash::BaccaratGame},
    {"casino war", [] { return CasinowarThemeScene::createScene(); }, LoadingSplash::CasinowarGame},
};

class CitySelectionTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (int32_t city = 1; city <= 8; ++city) {
            // At 120 wide, eight cities with gaps of 15 take 15 + 8 * (120 + 15) = 1095, which
            // leaves the row narrower than the screen.
            picture("ui/Cities/city" + std::to_string(city) + "/button.png", 120, 300);
        }
        picture("ui/Cities/lock.png", 40, 50);
        picture("ui/Slots/lock_pop.png", 150, 40);
    }

    SelectionScene* scene() { return sceneChild<SelectionScene>(); }
    engine::Button* city(int32_t n) {
        return scene()->row()->getContent()->getChildByName<engine::Button>("city" + std::to_string(n));
    }
    // The level text of a locked city, empty for an open one.
    std::string lockText(int32_t n) {
        // The label sits two levels below the city button, so only grandchildren are searched and
        // the first label found counts.
        for (const auto& child : city(n)->getChildren()) {
            for (const auto& grandchild : child->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(grandchild.get())) {
                    return label->getString();
                }
            }
        }
        return "";
    }
};

TEST_F(CitySelectionTest, LocksCitiesAboveTheLevelWithTheLevelTheyNeed) {
    // Each city needs three levels more than the one before. Level 7 hits a limit exactly: cities
    // 1 to 3 are open and city 4 still asks for 10.
    const int32_t needs[] = {1, 4, 7, 10, 13, 16, 19, 22};
    for (const Selection& selection : kSelections) {
        for (int32_t level : {1, 7, 22}) {
            profile().setLevel(level);
            run(selection.build());
            ASSERT_NE(scene(), nullptr) << selection.name;
            for (int32_t n = 1; n <= 8; ++n) {
                const bool open = level >= needs[n - 1];
                EXPECT_EQ(city(n)->isEnabled(), open) << selection.name << " level " << level << " city" << n;
                EXPECT_EQ(lockText(n), open ? "" : "Needs level " + std::to_string(needs[n - 1]))
                    << selection.name << " city" << n;
            }
        }
    }
}

TEST_F(CitySelectionTest, OpenCityLeadsToItsTableAndBackToTheMenu) {
    for (const Selection& selection : kSelections) {
        std::string opened;
        // Records the city and returns an empty scene, so the path through the splash is tested
        // without building a real table.
        shellServices().sceneBuilders[selection.table] = [&opened](const std::string& city) {
            opened = city;
            return engine::Scene::create();
        };
        // Level 13 is just enough for city 5, while city 6 needs 16.
        profile().setLevel(13);
        run(selection.build());
        // A locked city does not respond; an open one goes through the splash to its table.
        ASSERT_TRUE(tap("city6"));
        stepSeconds(1);
        EXPECT_EQ(opened, "") << selection.name;
        ASSERT_TRUE(tap("city5"));
        stepSeconds(1);
        EXPECT_EQ(opened, "city5") << selection.name;

        // The tap on city 5 has replaced the selection, so it is built again to try the way back.
        run(selection.build());
        ASSERT_TRUE(tap("back"));
        stepSeconds(1);
        EXPECT_NE(sceneChild<MainMenuScene>(), nullptr) << selection.name;
    }
}

TEST_F(CitySelectionTest, NarrowRowKeepsTheVisibleWidthAndAWideOneScrolls) {
    run(BJSelectThemeScene::createScene());
    const float visible = engine::Stage::shared().getVisibleSize().width;
    EXPECT_EQ(scene()->row()->getInnerContainerSize().width, visible);

    for (int32_t n = 1; n <= 8; ++n) {
        picture("ui/Cities/city" + std::to_string(n) + "/button.png", 300, 420);
    }
    // The larger pictures were written to the same paths; without clearing the cache the row could
    // still be laid out with the old 120 wide textures.
    engine::TextureCache::shared().clear();
    run(BJSelectThemeScene::createScene());
    EXPECT_EQ(scene()->row()->getInnerContainerSize().width, 15 + 8 * (300 + 15));
}

} // namespace
} // namespace shelltest
