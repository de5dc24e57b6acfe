/*
 * Supplies the shared selection scene with the slot machine's themes, pictures and unlock levels,
 * together with two callbacks. One runs before the scene is built and may open the rating prompt,
 * as takeRatePrompt decides from the level and the stored launch count. The other runs when a
 * theme is chosen and replaces the current scene with a loading splash for that theme.
 */
#include "Classes/Slots/SlotsSelectThemeScene.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/RatemeAlert.h"
#include "Classes/Slots/Rules/SlotsConfig.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

namespace {
// Below this level the prompt comes every third launch, from it every ninth.
constexpr uint32_t kSeniorLevel = 8;
constexpr int64_t kJuniorLaunches = 3;
constexpr int64_t kSeniorLaunches = 9;
constexpr uint32_t kFlagClearedEveryLevels = 3;
constexpr int32_t kSlotsGame = 0;

SelectionSetup slotsSetup() {
    SelectionSetup setup;
    setup.logo = "ui/Slots/slots_logo.png";
    setup.buttonPicture = "ui/Slots/{}/theme_button.png";
    setup.lockPicture = "ui/Slots/lock.png";
    // Themes and required levels are parallel lists: both must grow together, so that each index
    // means the same theme.
    for (std::string_view theme : SlotsConfig::themes) {
        setup.themes.emplace_back(theme);
        setup.requiredLevels.push_back(static_cast<uint32_t>(SlotsConfig::getUnlockLevelForTheme(theme)));
    }
    setup.buttonTag = SlotsConfig::lines;
    setup.beforeBuild = [](SelectionScene& scene) {
        if (SlotsSelectThemeScene::takeRatePrompt(PlayerProfile::getInstance()->getLevel())) {
            if (engine::Ref<RatemeAlert> rate = RatemeAlert::create(MCONSTANTS_TEXT_RATEME)) {
                rate->show(&scene);
            }
        }
    };
    setup.chosen = [](const std::string& theme, engine::Button* button) {
        // The console of the game, not the standard output that the test driver answers on.
        engine::logGame("Theme selected: {}, lines: {}", theme, button->getTag());
        engine::Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::SlotsGame, theme));
    };
    return setup;
}
} // namespace

SlotsSelectThemeScene::SlotsSelectThemeScene()
    : SelectionScene(slotsSetup()) {}

engine::Ref<engine::Scene> SlotsSelectThemeScene::createScene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::Ref<SlotsSelectThemeScene> SlotsSelectThemeScene::create() {
    return make<SlotsSelectThemeScene>();
}

// A positive answer uses up the launch count, so a second call straight after it returns false.
bool SlotsSelectThemeScene::takeRatePrompt(uint32_t level) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const int64_t launches = profile.getOpenCountApp();
    if (level < kSeniorLevel) {
        // At levels 0, 3 and 6 the flag is cleared on each call, whether or not the prompt is due.
        if (level % kFlagClearedEveryLevels == 0) {
            profile.setShowRateWhenSpinning(kSlotsGame, 0);
        }
        // Zero is excluded because 0 % 3 is also 0, and the count is zero right after a prompt. A
        // count of 4 waits until 6.
        if (launches != 0 && launches % kJuniorLaunches == 0) {
            profile.setOpenCountApp(0);
            return true;
        }
        return false;
    }
    if (launches != 0 && launches % kSeniorLaunches == 0) {
        profile.setOpenCountApp(0);
        profile.setShowRateWhenSpinning(kSlotsGame, 0);
        return true;
    }
    return false;
}
