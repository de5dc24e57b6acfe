/*
 * Sets up the shared selection scene with the blackjack logo and loading splash, and wraps it in
 * an engine scene ready to be shown.
 */
#include "Classes/Cards/BJSelectThemeScene.h"

#include "Classes/Cards/CardCitySelection.h"

BJSelectThemeScene::BJSelectThemeScene()
    : SelectionScene(cardCitySetup("ui/BlackJack/logo.png", LoadingSplash::BlackjackGame)) {}

engine::Ref<engine::Scene> BJSelectThemeScene::createScene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::Ref<BJSelectThemeScene> BJSelectThemeScene::create() {
    return make<BJSelectThemeScene>();
}
