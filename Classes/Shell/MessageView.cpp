/*
 * Shows a message as a card that slides out from behind a hostess picture, over a dimmed screen
 * that takes the touches. Building places hostess and card at their hidden starting points,
 * showing moves them into view, and hiding plays the way back and removes the dialog. The dialog's
 * origin is the middle of the screen, so positions directly inside it are offsets from there. The
 * pointers kept for the animations are borrowed from the node tree.
 */
#include "Classes/Shell/MessageView.h"

#include "Classes/Shell/ButtonHandling.h"
#include "Classes/Shell/Popup.h"
#include "platform/engine/Clip.h"
#include "platform/engine/ColourLayer.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Stage.h"
#include "platform/engine/TouchListener.h"

using namespace engine;

namespace {
constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr float kTextSize = 31;
constexpr float kBoxWidth = 612;
constexpr float kLineHeight = 50;
constexpr float kBodyHeight = 280;
constexpr float kCloseInset = 45;
constexpr float kCardRightOfCentre = 490;
constexpr Color4B kYellow{255, 255, 0, 255};

// The overflow mode is the caller's choice: one-line fields are clamped, the body shrinks.
Ref<Label> cardLabel(const std::string& text, Size box, TextAlign align, Overflow overflow, Color4B colour) {
    Ref<Label> label = Label::createWithTTF(text, kFont, kTextSize, box, align, VerticalAlign::Center);
    label->setOverflow(overflow);
    label->setTextColor(colour);
    return label;
}
} // namespace

// Gives an empty reference when the view cannot be made or built.
Ref<MessageView> MessageView::create(const std::string& text, const std::string& title,
                                     const std::string& author, bool isAnnouncement) {
    Ref<MessageView> view = make<MessageView>();
    return view && view->build(text, title, author, isAnnouncement) ? view : Ref<MessageView>();
}

Scene* MessageView::findScene(Node* node) {
    return Popup::findScene(node);
}

bool MessageView::build(const std::string& text, const std::string& title, const std::string& author,
                        bool isAnnouncement) {
    setCascadeOpacityEnabled(true);
    const Size visible = Stage::shared().getVisibleSize();
    Ref<TouchListener> modal = TouchListener::create();
    modal->setSwallowTouches(true);
    // Claims each touch that reaches it, and swallowing keeps it from what lies beneath the
    // dialog.
    modal->onBegan = [](const Touch&) { return true; };
    addTouchListener(modal);

    const Size win = Stage::shared().getWinSize();
    Ref<ColourLayer> dim = ColourLayer::create({0, 0, 0, 127}, win.width, win.height);
    // Shifted by half the window because the dialog's origin is the screen's middle.
    dim->setPosition(-win.width / 2, -win.height / 2);
    addChild(dim);

    Ref<Picture> card = Picture::create("ui/Friends/message_popup.png");
    card->setCascadeOpacityEnabled(true);
    const Size cardSize = card->getContentSize();
    card_ = card.get();

    Ref<Button> close = Button::create("ui/MainMenu/close_button.png");
    close->setName("close");
    close->setPressedActionEnabled(false);
    close->setPosition(cardSize.width - kCloseInset, cardSize.height - kCloseInset);
    close->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    card->addChild(close);

    Ref<Node> group = Node::create();
    group->setCascadeOpacityEnabled(true);
    Ref<Picture> hostess = Picture::create("ui/Friends/poker_lady.png");
    hostess->setAnchorPoint({0, 0});
    // Drawn above the clip window, which is added at the default order, so the card comes out from
    // behind her.
    group->addChild(hostess, 2);
    hostess_ = hostess.get();
    const Size lady = hostess->getContentSize();
    // Just outside the visible area: with 1280 visible and a hostess 400 wide the group starts at
    // -1040, and her right edge touches the screen's left edge at -640. hide() returns to this
    // point.
    groupStart_ = {-visible.width / 2 - lady.width, -visible.height / 2};
    group->setPosition(groupStart_);
    addChild(group);
    slideGroup_ = group.get();

    // The card hides to the left of this window, behind the hostess's middle, and slides out.
    Ref<Clip> window = Clip::create({visible.width, cardSize.height});
    window->setPosition(lady.width / 2, (visible.height - cardSize.height) / 2);
    window->setCascadeOpacityEnabled(true);
    group->addChild(window);
    // Anchored by its lower right corner at the window's left edge, so at x = 0 the whole card
    // lies outside the window and is clipped away.
    card->setAnchorPoint({1, 0});
    card->setPosition(0, 0);
    window->addChild(card);

    Ref<Label> heading = cardLabel(isAnnouncement ? "ANNOUNCEMENT" : "MESSAGE", {kBoxWidth, kLineHeight},
                                   TextAlign::Center, Overflow::Clamp, kYellow);
    heading->setPosition(337, 445);
    card->addChild(heading);
    Ref<Label> from = cardLabel("From: " + author, {kBoxWidth, kLineHeight}, TextAlign::Left, Overflow::Clamp,
                                {255, 255, 255, 255});
    from->setAnchorPoint({0, 0.5f});
    from->setPosition(35, 390);
    card->addChild(from);
    Ref<Label> subject = cardLabel("Subject: " + title, {kBoxWidth, kLineHeight}, TextAlign::Left,
                                   Overflow::Clamp, {255, 255, 255, 255});
    subject->setAnchorPoint({0, 0.5f});
    subject->setPosition(35, 335);
    card->addChild(subject);
    // A long text gets smaller letters until it fits the box, where the header lines would lose
    // their end. The top stays at 300 and the box reaches down to 20.
    Ref<Label> body =
        cardLabel(text, {kBoxWidth, kBodyHeight}, TextAlign::Left, Overflow::Shrink, {255, 255, 255, 255});
    body->setAnchorPoint({0, 1});
    body->setPosition(35, 300);
    card->addChild(body);
    return true;
}

void MessageView::show(Node* node) {
    Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    const Size win = Stage::shared().getWinSize();
    const Size visible = Stage::shared().getVisibleSize();
    // Centres the dialog in the scene's own coordinates, as the offsets in build() require.
    setPosition(scene->convertToNodeSpace({win.width / 2, win.height / 2}));
    setOpacity(0);
    runAction(FadeIn::create(0.3f));
    // Each wait comes first and only the movement is eased.
    slideGroup_->runAction(Sequence::create(
        {DelayTime::create(0.15f),
         Ease::create(Easing::BackOut, MoveTo::create(0.2f, {-visible.width / 2, -visible.height / 2}))}));
    // The card's right edge inside the clip window. With 1280 visible and a hostess 400 wide it is
    // 640 - 200 + 490 = 930; the window begins 440 left of the middle, so the edge ends 490 right
    // of it.
    const float cardX = visible.width / 2 - hostess_->getContentSize().width / 2 + kCardRightOfCentre;
    card_->runAction(Sequence::create(
        {DelayTime::create(0.35f), Ease::create(Easing::BackOut, MoveTo::create(0.35f, {cardX, 0}))}));
    scene->addChild(Ref<Node>(this), DialogZ);
}

void MessageView::hide() {
    // The reverse of show(): the card slips back behind the hostess in 0.2 s, and then the group
    // leaves.
    card_->runAction(Ease::create(Easing::BackIn, MoveTo::create(0.2f, {0, 0})));
    slideGroup_->runAction(Sequence::create(
        {DelayTime::create(0.2f), Ease::create(Easing::BackIn, MoveTo::create(0.15f, groupStart_))}));
    // The fade runs from 0.1 s to 0.35 s and so ends together with the group's exit. The removal
    // stands last in the sequence, or the dialog would vanish before its animation was over.
    runAction(Sequence::create({DelayTime::create(0.1f), Ease::create(Easing::SineIn, FadeOut::create(0.25f)),
                                RemoveSelf::create()}));
}

void MessageView::onButtonPressed(Button* sender, ButtonEvent event) {
    handleButtonTouch(sender, event, [this](Button* button) { ProcessButtonAction(button); });
}

void MessageView::ProcessButtonAction(Button* button) {
    if (button->getName() != "close") {
        return;
    }
    // Disabled at once, so that a second tap during the closing animation cannot start hide()
    // again.
    button->setEnabled(false);
    hide();
}
