/*
 * Registers the slot machine's scenes with the shell and answers which theme a level unlocks. The
 * ordinary game and the tournament share one scene class and differ in which argument is filled.
 */
#include "Classes/App/AppWiring.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/ShellServices.h"
#include "Classes/Slots/Rules/SlotsConfig.h"
#include "Classes/Slots/SlotsGameScene.h"
#include "Classes/Slots/SlotsSelectThemeScene.h"

namespace app {

void wireSlots() {
    auto& shell = shellServices();
    auto& builders = shell.sceneBuilders;
    builders[LoadingSplash::SlotsThemes] = [](const std::string&) {
        return SlotsSelectThemeScene::createScene();
    };
    // The theme list always opens the machine with every line.
    builders[LoadingSplash::SlotsGame] = [](const std::string& theme) {
        return SlotsGameScene::createScene(theme, SlotsConfig::lines, "");
    };
    builders[LoadingSplash::SlotsTournament] = [](const std::string& tournamentId) {
        // The theme stays empty because only the tournament's id is known here; the ordinary
        // builder above does the reverse.
        return SlotsGameScene::createScene("", SlotsConfig::lines, tournamentId);
    };
    shell.themeUnlockedOnLevel = [](uint32_t level) {
        return SlotsConfig::getThemeUnlockedOnLevel(static_cast<int>(level));
    };
}

} // namespace app
