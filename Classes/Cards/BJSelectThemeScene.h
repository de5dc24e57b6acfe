#pragma once
// The blackjack city selection: the eight cities, locked above the player's level, each opening its
// blackjack table.

#include "Classes/Shell/SelectionScene.h"
#include "platform/engine/Scene.h"

class BJSelectThemeScene : public SelectionScene {
public:
    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<BJSelectThemeScene> create();
    std::string className() const override { return "BJSelectThemeScene"; }

    BJSelectThemeScene();
};
