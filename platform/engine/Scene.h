#pragma once
// A scene is the root of what is shown: window-sized, placed by its corner, scaled about its
// centre. It takes the window's shape when it is made and keeps its layout for it.

#include "platform/engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Ref<Scene> create();
    std::string className() const override { return "Scene"; }

    // The visible area the scene was laid out in (Stage::getVisibleOrigin and Size when it was made).
    const Rect& layoutArea() const { return layoutArea_; }

protected:
    bool init() override;

private:
    Rect layoutArea_;
};

} // namespace engine
