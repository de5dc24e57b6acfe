#pragma once
// A set of pictures made for one screen size, and the folder that holds it.

#include "platform/engine/Geometry.h"

#include <string>
#include <vector>

struct GFXSet {
    GFXSet(std::string name, std::string directory, engine::Size size)
        : directory(std::move(directory))
        , name(std::move(name))
        , size(size) {}

    std::string directory;
    std::string name;
    engine::Size size;
};

// The sets the game ships, smallest first; the launch picks the first one wide enough.
std::vector<GFXSet> shippedResourceSets();
const GFXSet& chooseResourceSet(const std::vector<GFXSet>& sets, float frameWidth);
