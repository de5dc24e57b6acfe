// The settings popup's switches, tapped through the hit test: each one acts on its own sound or
// setting at once, and the popup opened later shows what the profile holds.

#include "Classes/Shop/SettingsView.h"
#include "Classes/Shell/AudioManager.h"
#include "Classes/Shell/SwitchControl.h"
#include "tests/Classes/Shell/ShellTestSupport.h"

#include "platform/engine/Audio.h"
#include "platform/engine/Inspector.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Stage.h"

#include <functional>

namespace {

using shelltest::ShellTest;

constexpr char kMusic[] = "music/lobby";

class SettingsSwitchesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        picture("ui/MainMenu/setting_back.png", 950, 580);
        picture("ui/MainMenu/switcher_back.png", 104, 52);
        picture("ui/MainMenu/switcher_knob.png", 52, 52);
        scene = engine::Scene::create();
        run(scene);
        AudioManager& audio = *AudioManager::getInstance();
        audio.setMusicVolume(1);
        audio.setSoundsVolume(1);
        audio.StopBackgroundMusic();
        audio.PlayBackgroundMusic(kMusic);
    }
    void TearDown() override {
        AudioManager::getInstance()->StopBackgroundMusic();
        ShellTest::TearDown();
    }

    // Opens the popup with its list scrolled to the end, where the switches are.
    SettingsView* open() {
        engine::Ref<SettingsView> view = SettingsView::create({});
        view->show(scene.get());
        step();
        std::vector<engine::Node*> pending{view.get()};
        while (!pending.empty()) {
            engine::Node* node = pending.back();
            pending.pop_back();
            if (auto* list = dynamic_cast<engine::ScrollView*>(node)) {
                list->setInnerContainerPosition({0, 0});
            }
            for (const auto& child : node->getChildren()) {
                pending.push_back(child.get());
            }
        }
        step();
        return view.get();
    }

    static bool shownOn(const std::string& name) {
        auto* toggle = dynamic_cast<SwitchControl*>(engine::findVisibleWidget(name));
        EXPECT_NE(toggle, nullptr) << name;
        return toggle && toggle->getState();
    }

    engine::Ref<engine::Scene> scene;
};

TEST_F(SettingsSwitchesTest, EachSwitchActsAtOnceAndIsStoredForTheNextPopup) {
    struct Row {
        const char* name;
        // What the switch does beyond storing its value, checked after each flip.
        std::function<void(bool on)> effect;
    };
    AudioManager& audio = *AudioManager::getInstance();
    const Row rows[] = {
        {"SettingsMusic",
         [&](bool on) {
             EXPECT_EQ(audio.getMusicVolume(), on ? 1.0f : 0.0f);
             EXPECT_EQ(engine::Audio::shared().getMusicVolume(), on ? 1.0f : 0.0f);
             // Paused or started again, the track stays the last one asked for.
             EXPECT_EQ(audio.getMusicState(), 0);
             EXPECT_EQ(audio.getLastBackgroundMusicName(), kMusic);
         }},
        {"SettingsSounds",
         [&](bool on) {
             EXPECT_EQ(audio.getSoundsVolume(), on ? 1.0f : 0.0f);
             EXPECT_EQ(engine::Audio::shared().getEffectsVolume(), on ? 1.0f : 0.0f);
             EXPECT_EQ(audio.getMusicVolume(), 1.0f);
         }},
        {"SettingsNotification",
         [&](bool) {
             EXPECT_EQ(audio.getMusicVolume(), 1.0f);
             EXPECT_EQ(audio.getSoundsVolume(), 1.0f);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open();
        EXPECT_TRUE(shownOn(row.name));
        for (const bool on : {false, true, false}) {
            ASSERT_TRUE(tap(row.name));
            step();
            EXPECT_EQ(profile().getUIntValue(row.name, 1), on ? 1u : 0u);
            row.effect(on);
        }
        ASSERT_TRUE(tap("close"));
        stepSeconds(0.5f);
        EXPECT_EQ(sceneChild<SettingsView>(), nullptr);

        SettingsView* view = open();
        EXPECT_FALSE(shownOn(row.name));
        // Back on, for the next row's checks.
        ASSERT_TRUE(tap(row.name));
        step();
        EXPECT_TRUE(shownOn(row.name));
        view->removeFromParent();
        step();
    }
}

} // namespace
