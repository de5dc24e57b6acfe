/*
 * Registers the scene builders of baccarat, blackjack and casino war with the shell, and lets a
 * caller choose the next cards at a running table. The theme scenes ignore the builder's string,
 * while the game scenes take it as their city. The stacking part works on whatever scene runs at
 * that moment, so a table has to be open first.
 */
#include "Classes/App/AppWiring.h"
#include "Classes/App/DriveHooks.h"
#include "Classes/Cards/BJGameScene.h"
#include "Classes/Cards/BJSelectThemeScene.h"
#include "Classes/Cards/BaccaratGameScene.h"
#include "Classes/Cards/BaccaratSelectThemeScene.h"
#include "Classes/Cards/CasinowarGameScene.h"
#include "Classes/Cards/CasinowarThemeScene.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/Stage.h"

namespace app {

void wireCards() {
    auto& builders = shellServices().sceneBuilders;
    builders[LoadingSplash::BaccaratCities] = [](const std::string&) {
        return BaccaratSelectThemeScene::createScene();
    };
    builders[LoadingSplash::BlackjackCities] = [](const std::string&) {
        return BJSelectThemeScene::createScene();
    };
    builders[LoadingSplash::BaccaratGame] = [](const std::string& city) {
        return BaccaratGameScene::createScene(city);
    };
    builders[LoadingSplash::BlackjackGame] = [](const std::string& city) {
        return BJGameScene::createScene(city);
    };
    builders[LoadingSplash::CasinowarCities] = [](const std::string&) {
        return CasinowarThemeScene::createScene();
    };
    builders[LoadingSplash::CasinowarGame] = [](const std::string& city) {
        return CasinowarGameScene::createScene(city);
    };
}

// Every code is parsed before a table is looked for, so one bad code leaves the table untouched
// and is reported even when no table is open. The error text is written only when the result is
// false.
bool stackNextCards(const std::vector<std::string>& codes, std::string& error) {
    std::vector<CardObject> cards;
    for (const std::string& code : codes) {
        const std::optional<CardObject> card = CardObject::fromCode(code);
        if (!card) {
            error = "not a card: " + code;
            return false;
        }
        cards.push_back(*card);
    }
    engine::Scene* running = engine::Stage::shared().getRunningScene();
    // With no running scene the loop gets an empty list and falls through to the error below. The
    // list is a temporary that lives as long as the loop.
    for (const auto& child : running ? running->getChildren() : std::vector<engine::Ref<engine::Node>>{}) {
        if (auto* blackjack = dynamic_cast<BJGameScene*>(child.get())) {
            blackjack->stackCards(cards);
            return true;
        }
        if (auto* baccarat = dynamic_cast<BaccaratGameScene*>(child.get())) {
            baccarat->stackCards(cards);
            return true;
        }
        if (auto* war = dynamic_cast<CasinowarGameScene*>(child.get())) {
            war->stackCards(cards);
            return true;
        }
    }
    error = "no card table is running";
    return false;
}

} // namespace app
