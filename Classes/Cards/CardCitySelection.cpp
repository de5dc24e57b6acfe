#include "Classes/Cards/CardCitySelection.h"

#include "Classes/Cards/Rules/CityTable.h"
#include "platform/engine/Stage.h"

#include <fmt/format.h>

#include <cstdio>

SelectionSetup cardCitySetup(const std::string& logo, LoadingSplash::TargetSceneType tableTarget) {
    SelectionSetup setup;
    setup.logo = logo;
    setup.buttonPicture = "ui/Cities/{}/button.png";
    setup.themes.assign(CityTable::Themes.begin(), CityTable::Themes.end());
    for (int32_t level : CityTable::ThemeRequirements) {
        setup.requiredLevels.push_back(static_cast<uint32_t>(level));
    }
    setup.chosen = [tableTarget](const std::string& city, engine::Button*) {
        fmt::print("Theme selected: {}\n", city);
        std::fflush(stdout);
        engine::Stage::shared().replaceScene(LoadingSplash::createScene(tableTarget, city));
    };
    return setup;
}
