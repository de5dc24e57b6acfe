#pragma once
// The roulette city selection: the eight cities, locked above the player's level, each opening its
// roulette table. It takes no part in the economy and may ask for a rating on entry.

#include "Classes/Shell/SelectionScene.h"
#include "platform/engine/Scene.h"

#include <cstdint>

class RouletteSelectThemeScene : public SelectionScene {
public:
    static constexpr char ChipsTooFew[] =
        "bet_values array should have more elements than themes array by 3 or more";
    // Below this level the rating is asked for every third launch, from it every ninth.
    static constexpr uint32_t SeniorLevel = 8;
    static constexpr int64_t JuniorLaunches = 3;
    static constexpr int64_t SeniorLaunches = 9;
    static constexpr int32_t RouletteGameIndex = 1;

    static engine::Ref<engine::Scene> createScene();
    static engine::Ref<RouletteSelectThemeScene> create();
    std::string className() const override { return "RouletteSelectThemeScene"; }

    RouletteSelectThemeScene();

    // Whether this visit asks for a rating, and resets the launch and spin counters that go with it.
    static bool takeRatePrompt();
};
