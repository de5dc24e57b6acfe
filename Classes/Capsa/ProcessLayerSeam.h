#pragma once
// The online game's way to the shell's modal progress overlay. The overlay is the shell's; the
// start-up fills this in, so that the online game need not reach up to it.

#include "platform/engine/Node.h"

#include <functional>
#include <string>

struct ProcessLayerSeam {
    // A new overlay, or null when it cannot be made.
    std::function<engine::Ref<engine::Node>()> create;
    std::function<void(engine::Node& overlay, const std::string& title)> setTitle;
};
