#pragma once
// The city selection of a card table game: the eight cities of the shared city table, their
// levels, and the chosen city's table opened through the loading splash.

#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/SelectionScene.h"

#include <string>

SelectionSetup cardCitySetup(const std::string& logo, LoadingSplash::TargetSceneType tableTarget);
