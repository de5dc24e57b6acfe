/*
 * Draws one news row as a button that handles its own taps. The read flag comes from the profile
 * when the row is built and decides which envelope it shows. The first tap changes flag and
 * envelope together, and each tap opens the dialog with the item's text.
 */
#include "Classes/Shell/MessageItem.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/MessageView.h"
#include "platform/engine/Label.h"

using namespace engine;

namespace {
constexpr Vec2 kEnvelopeAt{73, 60};
constexpr Vec2 kTitleAt{180, 60};
constexpr Size kTitleBox{560, 50};
constexpr char kOpen[] = "ui/Friends/message_open.png";
constexpr char kClosed[] = "ui/Friends/message_close.png";
} // namespace

Ref<MessageItem> MessageItem::create(const NewsItem& item) {
    return make<MessageItem>(item);
}

bool MessageItem::init() {
    if (!Button::init()) {
        return false;
    }
    setPressedActionEnabled(false);
    setContentSize(RowSize);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    read_ = PlayerProfile::getInstance()->getMessageRead(item_.newsId);
    Ref<Picture> envelope = Picture::create(read_ ? kOpen : kClosed);
    envelope->setPosition(kEnvelopeAt);
    addChild(envelope);
    envelope_ = envelope.get();

    Ref<Label> title = Label::createWithTTF(item_.title, "fonts/Berlin.ttf", 31, kTitleBox, TextAlign::Left,
                                            VerticalAlign::Center);
    // A title too long for its box is cut off, so it cannot run out of the row.
    title->setOverflow(Overflow::Clamp);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(kTitleAt);
    addChild(title);

    // The row listens to itself; ProcessButtonAction() reacts to this name and ignores others.
    setName("self");
    addTouchEventListener([this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    return true;
}

void MessageItem::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void MessageItem::ProcessButtonAction(Button* button) {
    if (button->getName() != "self") {
        return;
    }
    if (!read_) {
        // The flag is saved with the profile's next save.
        read_ = true;
        PlayerProfile::getInstance()->setMessageRead(item_.newsId);
        Ref<Picture> open = Picture::create(kOpen);
        // The position is copied while the old envelope is still in the row. The member is a
        // borrowed pointer, so it must move to the new picture once the old one is removed.
        open->setPosition(envelope_->getPosition());
        addChild(open);
        envelope_->removeFromParent();
        envelope_ = open.get();
    }
    if (Ref<MessageView> view =
            MessageView::create(item_.text, item_.title, item_.author, !item_.isMessage)) {
        view->show(this);
    }
}
