/*
 * Builds a full-window dialog: a half-transparent shade, a centred picture with three buttons on
 * it, and a listener that claims touches. init makes it all and keeps plain pointers to the accept
 * and reject buttons, which setCallback then wires to the caller's actions. The close button is
 * wired in init itself and takes the dialog off its parent.
 */
#include "Classes/Capsa/CapsaInviteAcceptLayer.h"

#include "platform/engine/ColourLayer.h"
#include "platform/engine/Picture.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

namespace {
constexpr uint8_t ShadeAlpha = 128;
constexpr float ButtonY = 0.28F;
constexpr float AcceptX = 0.25F;
constexpr float RejectX = 0.75F;
} // namespace

Ref<CapsaInviteAcceptLayer> CapsaInviteAcceptLayer::create() {
    return make<CapsaInviteAcceptLayer>();
}

bool CapsaInviteAcceptLayer::init() {
    if (!Node::init()) {
        return false;
    }
    const Size win = Stage::shared().getWinSize();
    setContentSize(win);
    addChild(ColourLayer::create({0, 0, 0, ShadeAlpha}, win.width, win.height));
    Ref<Picture> background = Picture::create("ui/Capsa/invited_bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    addChild(background);
    const Size box = background->getContentSize();

    Ref<Button> accept = Button::create("ui/Capsa/invite_accept.png");
    accept->setName("invite_accept");
    // Button places are fractions of the background picture, since the buttons are its children:
    // on a box 600 wide and 400 high accept sits at (150, 112) and reject at (450, 112).
    accept->setPosition(AcceptX * box.width, ButtonY * box.height);
    background->addChild(accept);
    m_acceptButton = accept.get();
    Ref<Button> reject = Button::create("ui/Capsa/invite_reject.png");
    reject->setName("invite_reject");
    reject->setPosition(RejectX * box.width, ButtonY * box.height);
    background->addChild(reject);
    m_rejectButton = reject.get();
    // The close button sits with its centre on the dialog's top-right corner.
    Ref<Button> close = Button::create("ui/Capsa/close_button.png");
    close->setName("invite_close");
    close->setPosition(box.width, box.height);
    close->addClickEventListener([this](Button*) { onCloseDialog(); });
    background->addChild(close);

    // Modal: nothing beneath the dialog reacts while it is shown.
    Ref<TouchListener> listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onBegan = [](const Touch&) { return true; };
    addTouchListener(listener);
    return true;
}

// Both button pointers are null until init has run, so this must not be called before it.
void CapsaInviteAcceptLayer::setCallback(Action accept, Action reject) {
    m_acceptButton->addClickEventListener(std::move(accept));
    m_rejectButton->addClickEventListener(std::move(reject));
}

void CapsaInviteAcceptLayer::onCloseDialog() {
    removeFromParent(true);
}
