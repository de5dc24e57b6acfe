#include "platform/engine/InstantActions.h"

#include "platform/engine/Node.h"

namespace engine {

Ref<Place> Place::create(Vec2 position) {
    return makeRef<Place>(position);
}
void Place::fire() {
    target_->setPosition(position_);
}

Ref<Show> Show::create() {
    return makeRef<Show>();
}
void Show::fire() {
    target_->setVisible(true);
}

Ref<Hide> Hide::create() {
    return makeRef<Hide>();
}
void Hide::fire() {
    target_->setVisible(false);
}

Ref<CallFunc> CallFunc::create(std::function<void()> function) {
    return makeRef<CallFunc>(std::move(function));
}

void CallFunc::fire() {
    // The function may stop this action (and free it but for our own hold) or remove the node.
    Ref<CallFunc> keep(this);
    std::function<void()> function = function_;
    if (function) {
        function();
    }
}

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return makeRef<RemoveSelf>(cleanup);
}

void RemoveSelf::fire() {
    Ref<Node> node(target_);
    node->removeFromParent(cleanup_);
}

} // namespace engine
