#pragma once
// The answer of the driver's `tree` command, read back into nodes.

#include <string>
#include <vector>

namespace soak {

struct VisibleNode {
    std::string className;
    std::string name;
    std::string text;
    float x = 0, y = 0, width = 0, height = 0;
    bool enabled = true;

    float midX() const { return x + width / 2; }
    float midY() const { return y + height / 2; }
};

// The nodes of a `tree` answer's JSON array, in drawing order; empty when it does not parse.
std::vector<VisibleNode> parseVisibleTree(const std::string& json);

} // namespace soak
