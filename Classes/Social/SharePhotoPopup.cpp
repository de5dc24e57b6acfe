/*
 * Builds a card around a picture handed in by the caller and routes its two buttons by name.
 * Without a picture, create returns an empty reference, so init can rely on having one. Sharing
 * hands the picture to ShareManager, credits the reward and hides the popup, while closing only
 * hides it.
 */
#include "Classes/Social/SharePhotoPopup.h"

#include "Classes/Shell/BaseScene.h"
#include "Classes/Social/ShareManager.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

namespace {
constexpr float kCloseInset = 45;
constexpr float kShareButtonY = 70;
} // namespace

Ref<SharePhotoPopup> SharePhotoPopup::create(Ref<OffscreenTarget> picture) {
    return picture ? make<SharePhotoPopup>(std::move(picture)) : Ref<SharePhotoPopup>();
}

bool SharePhotoPopup::init() {
    if (!Node::init()) {
        return false;
    }
    Ref<Picture> card = setBackground("ui/SharePopup/share_win.png");
    const Size size = getContentSize();
    Ref<TouchListener> modal = TouchListener::create();
    modal->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further to the listeners
    // beneath.
    modal->onBegan = [](const Touch&) { return true; };
    addTouchListener(modal);

    // A picture of its own over the same texture, so that the kept screenshot stays untouched.
    Ref<Picture> shown = Picture::create(Ref<Texture>(picture->getTexture()));
    const Size shot = shown->getContentSize();
    // Fits the picture to a fixed width with its proportions kept: a shot 1420 wide gets the scale
    // 710 / 1420 = 0.5. The test avoids a division by zero.
    if (shot.width > 0) {
        shown->setScale(PictureWidth / shot.width);
    }
    shown->setPosition(size.width / 2, size.height / 2);
    card->addChild(shown);
    addButton(card.get(), "ui/MainMenu/close_button.png", "close", {0.5f, 0.5f},
              {size.width - kCloseInset, size.height - kCloseInset}, 1);
    addButton(card.get(), "ui/SharePopup/btn_share_yes.png", "share", {0.5f, 0.5f},
              {size.width / 2, kShareButtonY}, 1);
    return true;
}

void SharePhotoPopup::show(Node* node, int32_t z) {
    attachCentred(node, z);
}

void SharePhotoPopup::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    if (name == "share") {
        ShareManager::getInstance()->sharePhotoFacebook(picture, "");
        // sharePhotoFacebook returns no result, so the credit does not depend on one.
        BaseScene::creditPlayer(ShareReward, 0);
        hide();
    } else if (name == "close") {
        hide();
    }
}
