#pragma once
// The baccarat city selection: the eight cities, locked above the player's level, each opening its
// baccarat table.

#include "Classes/Shell/SelectionScene.h"
#include "platform/engine/Scene.h"

class BaccaratSelectThemeScene : public SelectionScene {
public:
    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<BaccaratSelectThemeScene> create();
    std::string className() const override { return "BaccaratSelectThemeScene"; }

    BaccaratSelectThemeScene();
};
