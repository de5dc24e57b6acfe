/*
 * Sets up the shared city selection with baccarat's logo and the splash target that opens its
 * table; the base class gets both through cardCitySetup.
 */
#include "Classes/Cards/BaccaratSelectThemeScene.h"

#include "Classes/Cards/CardCitySelection.h"

BaccaratSelectThemeScene::BaccaratSelectThemeScene()
    : SelectionScene(cardCitySetup("ui/Baccarat/logo.png", LoadingSplash::BaccaratGame)) {}

engine::Ref<engine::Scene> BaccaratSelectThemeScene::createScene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

engine::Ref<BaccaratSelectThemeScene> BaccaratSelectThemeScene::create() {
    return make<BaccaratSelectThemeScene>();
}
