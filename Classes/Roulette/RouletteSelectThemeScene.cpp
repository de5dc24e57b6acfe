/*
 * Fills a SelectionSetup with the roulette cities, level requirements and two callbacks, and
 * passes it to the SelectionScene constructor. The beforeBuild callback may show a rating alert,
 * as decided by counters kept in the player profile. The chosen callback replaces the running
 * scene with a loading splash that receives the city name.
 */
#include "Classes/Roulette/RouletteSelectThemeScene.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Roulette/Rules/RouletteConfig.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/RatemeAlert.h"
#include "platform/engine/Assert.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <cstdio>

namespace {

SelectionSetup rouletteSetup() {
    SelectionSetup setup;
    setup.logo = "ui/Roulette/roulette_logo.png";
    setup.buttonPicture = "ui/Cities/{}/button.png";
    setup.themes.assign(RouletteConfig::Themes.begin(), RouletteConfig::Themes.end());
    for (int level : RouletteConfig::ThemeRequirements) {
        setup.requiredLevels.push_back(static_cast<uint32_t>(level));
    }
    setup.economy = false;
    setup.beforeBuild = [](SelectionScene& scene) {
        // Call this once per visit: a true answer has already reset the launch count, so a second
        // call would return false.
        if (RouletteSelectThemeScene::takeRatePrompt()) {
            if (engine::Ref<RatemeAlert> alert = RatemeAlert::create(MCONSTANTS_TEXT_RATEME)) {
                alert->show(&scene);
            }
        }
        // The last of 8 cities starts at chip index 7 and takes four values, up to index 10, so 11
        // values are needed.
        ENGINE_CHECK(RouletteConfig::BetValues.size() >= RouletteConfig::Themes.size() + 3,
                     RouletteSelectThemeScene::ChipsTooFew);
    };
    setup.chosen = [](const std::string& city, engine::Button*) {
        fmt::print(stderr, "Theme selected: {}\n", city);
        engine::Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::RouletteGame, city));
    };
    return setup;
}

} // namespace

RouletteSelectThemeScene::RouletteSelectThemeScene()
    : SelectionScene(rouletteSetup()) {}

engine::Ref<engine::Scene> RouletteSelectThemeScene::createScene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<RouletteSelectThemeScene> layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

engine::Ref<RouletteSelectThemeScene> RouletteSelectThemeScene::create() {
    return make<RouletteSelectThemeScene>();
}

bool RouletteSelectThemeScene::takeRatePrompt() {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    const uint32_t level = profile.getLevel();
    const int64_t launches = profile.getOpenCountApp();
    if (level < SeniorLevel) {
        // Below SeniorLevel this holds at levels 0, 3 and 6, whether or not the prompt is due.
        if (level % 3 == 0) {
            profile.setShowRateWhenSpinning(RouletteGameIndex, 0);
        }
        // Zero is excluded because 0 % 3 is also 0 and would prompt again right after a reset.
        if (launches != 0 && launches % JuniorLaunches == 0) {
            profile.setOpenCountApp(0);
            return true;
        }
        return false;
    }
    if (launches != 0 && launches % SeniorLaunches == 0) {
        profile.setOpenCountApp(0);
        profile.setShowRateWhenSpinning(RouletteGameIndex, 0);
        return true;
    }
    return false;
}
