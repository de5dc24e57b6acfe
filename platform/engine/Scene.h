#pragma once
// A scene is the root of what is shown: window-sized, placed by its corner, scaled about its
// centre.

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Ref<Scene> create();
    std::string className() const override { return "Scene"; }

protected:
    bool init() override;
};

} // namespace engine
