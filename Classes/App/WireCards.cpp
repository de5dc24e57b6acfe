#include "Classes/App/AppWiring.h"
#include "Classes/App/DriveHooks.h"
#include "Classes/Cards/BJSelectThemeScene.h"
#include "Classes/Cards/BaccaratSelectThemeScene.h"
#include "Classes/Cards/CasinowarThemeScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/ShellServices.h"

namespace app {

void wireCards() {
    auto& builders = shellServices().sceneBuilders;
    builders[LoadingSplash::BaccaratCities] = [](const std::string&) {
        return BaccaratSelectThemeScene::createScene();
    };
    builders[LoadingSplash::BlackjackCities] = [](const std::string&) {
        return BJSelectThemeScene::createScene();
    };
    builders[LoadingSplash::CasinowarCities] = [](const std::string&) {
        return CasinowarThemeScene::createScene();
    };
}

bool stackNextCards(const std::vector<std::string>& codes, std::string& error) {
    (void)codes;
    error = "no card table is running";
    return false;
}

} // namespace app
