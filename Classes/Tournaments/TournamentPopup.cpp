/*
 * Gives the tournament popups a common entrance, exit and frame. buildFrame has to run before
 * centre is used, since the background sets the size that centre halves.
 */
#include "Classes/Tournaments/TournamentPopup.h"

#include "platform/engine/ColourLayer.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Stage.h"

using namespace engine;

void TournamentPopup::show(Node* node) {
    Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    // Made transparent before it is attached, so the popup cannot flash at full opacity ahead of
    // the fade.
    setOpacity(0);
    attachCentred(scene, ZOrder);
    runAction(FadeIn::create(FadeInSeconds));
}

void TournamentPopup::hide() {
    hideEased(FadeOutSeconds);
}

Ref<Picture> TournamentPopup::buildFrame(const std::string& background) {
    // Claims every touch and never closes on its own: these popups are left through their buttons.
    closeOnTapOutside([] { return false; });
    Ref<Picture> picture = setBackground(background);
    // Lifts the background above the dimming layer, which is added later at 0.
    picture->setLocalZOrder(1);
    const Size visible = Stage::shared().getVisibleSize();
    const Vec2 middle = centre();
    Ref<ColourLayer> dim = ColourLayer::create({0, 0, 0, DimOpacity}, visible.width, visible.height);
    // Aligns the layer's middle with the popup's: a popup 600 wide on a screen 1000 wide gives x =
    // 300 - 500 = -200.
    dim->setPosition(middle.x - visible.width / 2, middle.y - visible.height / 2);
    addChild(dim, 0);
    return picture;
}

Vec2 TournamentPopup::centre() const {
    const Size size = getContentSize();
    return {size.width / 2, size.height / 2};
}
