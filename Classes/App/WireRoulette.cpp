/*
 * Registers the two roulette scenes and the daily wheel with the shell; only the game scene uses
 * the string it is given, as its city.
 */
#include "Classes/App/AppWiring.h"
#include "Classes/Roulette/RouletteGameScene.h"
#include "Classes/Roulette/RouletteSelectThemeScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Wheels/WheelBonus.h"

namespace app {

void wireRoulette() {
    ShellServices& shell = shellServices();
    shell.sceneBuilders[LoadingSplash::RouletteCities] = [](const std::string&) {
        return RouletteSelectThemeScene::createScene();
    };
    shell.sceneBuilders[LoadingSplash::RouletteGame] = [](const std::string& city) {
        return RouletteGameScene::createScene(city);
    };
    // When the wheel cannot be created nothing is shown, and the caller gets no sign of it.
    shell.showDailyWheel = [](engine::Node* node) {
        if (engine::Ref<WheelBonus> wheel = WheelBonus::create()) {
            wheel->show(node);
        }
    };
}

} // namespace app
