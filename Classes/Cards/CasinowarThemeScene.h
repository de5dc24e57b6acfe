#pragma once
// The casino war city selection: the eight cities, locked above the player's level, each opening its
// casino war table.

#include "Classes/Shell/SelectionScene.h"
#include "platform/engine/Scene.h"

class CasinowarThemeScene : public SelectionScene {
public:
    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<CasinowarThemeScene> create();
    std::string className() const override { return "CasinowarThemeScene"; }

    CasinowarThemeScene();
};
