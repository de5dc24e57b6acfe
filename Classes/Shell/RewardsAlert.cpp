/*
 * Builds the video offer from a fixed picture and marker, and attaches it to the scene instead of
 * the given node.
 */
#include "Classes/Shell/RewardsAlert.h"

engine::Ref<RewardsAlert> RewardsAlert::create(const std::string&) {
    engine::Ref<RewardsAlert> alert = make<RewardsAlert>();
    return alert && alert->build("ui/MainMenu/popup_menu/popup2.png", Offer) ? alert
                                                                             : engine::Ref<RewardsAlert>();
}

void RewardsAlert::show(engine::Node* node) {
    // A null node is allowed: the search then finds no scene and nothing is shown.
    engine::Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    const engine::Size size = node->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    scene->addChild(engine::Ref<engine::Node>(this), PopupZ);
}
