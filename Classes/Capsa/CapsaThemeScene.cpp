/*
 * Configures the shared SelectionScene for the online game's city choice. capsaCitySetup fills the
 * setup from the tables of CasinowarConfig, and the constructor hands it to the base. The chosen
 * callback leads on to the loading splash for the lobby and leaves the city's index in
 * GameHandler.
 */
#include "Classes/Capsa/CapsaThemeScene.h"

#include "Classes/Capsa/GameHandler.h"
#include "Classes/Cards/Rules/CasinowarConfig.h"
#include "Classes/Shell/LoadingSplash.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

namespace {

SelectionSetup capsaCitySetup() {
    SelectionSetup setup;
    setup.logo = "ui/Capsa/logo.png";
    setup.buttonPicture = "ui/Cities/{}/button.png";
    setup.themes.assign(CasinowarConfig::Themes.begin(), CasinowarConfig::Themes.end());
    // Pushed in table order, so that a level keeps the same index as its theme.
    for (int32_t level : CasinowarConfig::ThemeRequirements) {
        setup.requiredLevels.push_back(static_cast<uint32_t>(level));
    }
    // The screen only chooses; coins move at the table.
    setup.economy = false;
    setup.chosen = [](const std::string& city, engine::Button*) {
        // The place in Themes is what the session stores, so the third city gives 2. A name that
        // is not in the list changes nothing.
        const auto found = std::find(CasinowarConfig::Themes.begin(), CasinowarConfig::Themes.end(), city);
        if (found == CasinowarConfig::Themes.end()) {
            return;
        }
        fmt::print(stderr, "Theme selected: {} \n", city);
        engine::Stage::shared().replaceScene(LoadingSplash::createScene(LoadingSplash::CapsaLobby, city));
        GameHandler::getInstance()->setSelectedCityIndex(
            static_cast<int32_t>(found - CasinowarConfig::Themes.begin()));
    };
    return setup;
}

} // namespace

CapsaThemeScene::CapsaThemeScene()
    : SelectionScene(capsaCitySetup()) {}

engine::Ref<engine::Scene> CapsaThemeScene::createScene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::Ref<CapsaThemeScene> CapsaThemeScene::create() {
    return make<CapsaThemeScene>();
}
