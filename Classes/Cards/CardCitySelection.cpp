/*
 * Fills one selection setup for any card game, which differs just in logo and target.
 */
#include "Classes/Cards/CardCitySelection.h"

#include "Classes/Cards/Rules/CityTable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Stage.h"

SelectionSetup cardCitySetup(const std::string& logo, LoadingSplash::TargetSceneType tableTarget) {
    SelectionSetup setup;
    setup.logo = logo;
    setup.buttonPicture = "ui/Cities/{}/button.png";
    setup.themes.assign(CityTable::Themes.begin(), CityTable::Themes.end());
    // Themes and levels are both copied in table order, so a city and its level pair up by
    // position.
    for (int32_t level : CityTable::ThemeRequirements) {
        setup.requiredLevels.push_back(static_cast<uint32_t>(level));
    }
    // tableTarget is captured by value because this runs on a later press, after the function has
    // returned.
    setup.chosen = [tableTarget](const std::string& city, engine::Button*) {
        // Standard output answers the test driver, so the choice goes to the game's log.
        engine::logGame("Theme selected: {}", city);
        engine::Stage::shared().replaceScene(LoadingSplash::createScene(tableTarget, city));
    };
    return setup;
}
