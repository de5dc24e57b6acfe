#pragma once
// The online game's city selection: the eight cities, locked above the player's level; a chosen
// city becomes the session's city (the lobby's room pictures show its logo) and the lobby opens.

#include "Classes/Shell/SelectionScene.h"
#include "platform/engine/Scene.h"

class CapsaThemeScene : public SelectionScene {
public:
    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<CapsaThemeScene> create();
    std::string className() const override { return "CapsaThemeScene"; }

    CapsaThemeScene();
};
