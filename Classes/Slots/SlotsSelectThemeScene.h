#pragma once
// The slot machine's theme list: the eight themes, locked above the player's level, each opening
// the machine in that theme with thirty lines. On the way in it may ask for a rating, paced by the
// launch counter.

#include "Classes/Shell/SelectionScene.h"
#include "platform/engine/Scene.h"

#include <cstdint>

class SlotsSelectThemeScene : public SelectionScene {
public:
    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<SlotsSelectThemeScene> create();
    std::string className() const override { return "SlotsSelectThemeScene"; }

    // Whether the rate prompt opens on entry for this level and launch count; it resets the launch
    // counter and, where the level calls for it, the slots rating flag.
    static bool takeRatePrompt(uint32_t level);

    SlotsSelectThemeScene();
};
