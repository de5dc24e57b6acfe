#include "platform/engine/Scene.h"

#include "platform/engine/Stage.h"

namespace engine {

Ref<Scene> Scene::create() {
    return make<Scene>();
}

bool Scene::init() {
    // What the scene's content lays out in from here on: the window's shape now.
    layoutArea_ = Stage::shared().beginSceneLayout();
    setPlacedByCorner(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::DesignSize);
    return true;
}

} // namespace engine
