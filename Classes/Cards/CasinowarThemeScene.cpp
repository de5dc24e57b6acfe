/*
 * Sets up the shared city selection for casino war: cardCitySetup receives its logo and the splash
 * target that opens its table.
 */
#include "Classes/Cards/CasinowarThemeScene.h"

#include "Classes/Cards/CardCitySelection.h"

CasinowarThemeScene::CasinowarThemeScene()
    : SelectionScene(cardCitySetup("ui/CasinoWar/logo.png", LoadingSplash::CasinowarGame)) {}

engine::Ref<engine::Scene> CasinowarThemeScene::createScene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::Ref<CasinowarThemeScene> CasinowarThemeScene::create() {
    return make<CasinowarThemeScene>();
}
