/*
 * Builds a head button and a panel inside one clipping window and slides the panel to open and
 * close the list. The state goes from Closed through Moving to Open and back the same way; expand
 * and close each accept only their own starting state, so taps during a slide change nothing. The
 * caption is a single label that moves between the head and the panel, which is why it is held by
 * a reference while the other parts are plain pointers to children.
 */
#include "Classes/Shell/DropdownList.h"

#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"

using namespace engine;

Ref<DropdownList> DropdownList::create(const std::string& headImage, const std::string& listImage,
                                       const std::string& headDisabledImage) {
    Ref<DropdownList> list = make<DropdownList>();
    return list && list->build(headImage, listImage, headDisabledImage) ? list : Ref<DropdownList>();
}

bool DropdownList::build(const std::string& headImage, const std::string& listImage,
                         const std::string& headDisabledImage) {
    setCascadeOpacityEnabled(true);
    // The window hides whatever part of the panel lies outside it. It has the head's size while
    // closed and the panel's size otherwise.
    Ref<Clip> window = Clip::create({});
    window->setAnchorPoint({0, 0});
    window->setCascadeOpacityEnabled(true);
    addChild(window);
    window_ = window.get();

    Ref<Button> head = Button::create(headImage, headImage, headDisabledImage);
    head->setAnchorPoint({0, 0});
    head->setCascadeOpacityEnabled(true);
    head->addClickEventListener([this](Button*) { expand(); });
    window->addChild(head);
    head_ = head.get();
    const Size h = head->getContentSize();
    window->setContentSize(h);
    setContentSize(h);
    setAnchorPoint({0.5f, 0.5f});

    Ref<Picture> panel = Picture::create(listImage);
    panel->setAnchorPoint({0, 0});
    panel->setVisible(false);
    window->addChild(panel);
    panel_ = panel.get();
    const Size p = panel->getContentSize();

    Ref<Button> strip = Button::create();
    // The strip covers the top of the panel at the head's height and the list gets the rest: a
    // panel 300 high with a head of 60 leaves a list of 240.
    strip->setContentSize(h);
    strip->setAnchorPoint({0, 1});
    strip->setPosition(0, p.height);
    strip->addClickEventListener([this](Button*) { close(); });
    panel->addChild(strip);
    strip_ = strip.get();

    Ref<ScrollView> list = ScrollView::create({p.width, p.height - h.height}, ScrollDirection::Vertical);
    list->setInnerContainerSize({p.width, p.height - h.height});
    list->setAnchorPoint({0, 0});
    panel->addChild(list);
    list_ = list.get();
    return true;
}

void DropdownList::expand() {
    if (state_ != Closed) {
        return;
    }
    const Size h = head_->getContentSize();
    const Size p = panel_->getContentSize();
    head_->setVisible(false);
    panel_->setVisible(true);
    state_ = Moving;
    // The window must grow before the slide starts, or the unrolling part of the panel would be
    // cut off.
    window_->setContentSize(p);
    if (caption_) {
        // The caption has to leave the head, which is hidden now. Only its y is set, so it keeps
        // the x it had on the head.
        Ref<Label> keep = caption_;
        keep->removeFromParent(false);
        keep->setPositionY(p.height - h.height / 2);
        panel_->addChild(keep);
    }
    // The top strip starts where the head was and the panel unrolls upwards.
    panel_->setPosition(0, h.height - p.height);
    // With a panel of 300 and a head of 60 the slide runs from -240 to 0. The state becomes Open
    // only when it ends.
    panel_->runAction(Sequence::create(
        {Ease::create(Easing::SineOut, MoveTo::create(SlideSeconds, {0, 0})), CallFunc::create([this] {
             strip_->setEnabled(true);
             state_ = Open;
         })}));
}

void DropdownList::close() {
    if (state_ != Open) {
        return;
    }
    const Size h = head_->getContentSize();
    const Size p = panel_->getContentSize();
    strip_->setEnabled(false);
    state_ = Moving;
    // The head, the window size and the caption are restored only after the slide, so the panel
    // stays in view while it rolls up. h is captured by value because the callback runs after this
    // method has returned.
    panel_->runAction(Sequence::create(
        {Ease::create(Easing::SineIn, MoveTo::create(SlideSeconds, {0, h.height - p.height})),
         CallFunc::create([this, h] {
             head_->setVisible(true);
             panel_->setVisible(false);
             window_->setContentSize(h);
             state_ = Closed;
             placeCaptionOnHead();
         })}));
}

// Does nothing during a slide, when the state is Moving.
void DropdownList::toggle() {
    if (state_ == Open) {
        close();
    } else if (state_ == Closed) {
        expand();
    }
}

void DropdownList::placeCaptionOnHead() {
    if (!caption_) {
        return;
    }
    Ref<Label> keep = caption_;
    keep->removeFromParent(false);
    const Size h = head_->getContentSize();
    keep->setPosition(h.width / 2, h.height / 2);
    head_->addChild(keep);
}

void DropdownList::setLabel(const std::string& text, const std::string& font, float size) {
    if (caption_) {
        caption_->removeFromParent(true);
    }
    const size_t dot = font.rfind('.');
    // A font name without a dot counts as TrueType.
    const std::string extension = dot == std::string::npos ? ".ttf" : font.substr(dot);
    const Size h = head_->getContentSize();
    if (extension == ".fnt") {
        caption_ = Label::createWithBitmapFont(font, text, TextAlign::Left);
        caption_->setBitmapFontSize(size);
    } else {
        caption_ = Label::createWithTTF(text, font, size);
    }
    caption_->setAlignment(TextAlign::Center, VerticalAlign::Center);
    caption_->setDimensions(h.width, h.height);
    caption_->setOverflow(Overflow::Shrink);
    caption_->setTextColor({0, 0, 0, 255});
    caption_->setAnchorPoint({0.5f, 0.5f});
    // A caption set while the list is open waits on the hidden head until it closes.
    placeCaptionOnHead();
}

// Has no effect until setLabel has made a caption.
void DropdownList::setLabelText(const std::string& text) {
    if (caption_) {
        caption_->setString(text);
    }
}

void DropdownList::setEnabled(bool enabled) {
    head_->setEnabled(enabled);
}

void DropdownList::addItemToList(const Ref<Node>& node) {
    // Every row takes the newest item's height; rows run top-down in the order added.
    const float row = node->getContentSize().height * RowShare;
    ++items_;
    list_->setInnerContainerSize({list_->getContentSize().width, row * static_cast<float>(items_)});
    node->setAnchorPoint({0.5f, 0.5f});
    list_->addChild(node);
    // The list is never shorter than its view, so the rows are laid from its top rather than from
    // its bottom, where a short list would leave a gap above the first item.
    const Size inner = list_->getInnerContainerSize();
    // A new item can raise the top of the list, so all the rows are laid again. Three items 50
    // high in a view of 240 give rows of 55, with centres at 212.5, 157.5 and 102.5.
    float y = inner.height - row / 2;
    for (const auto& item : list_->getContent()->getChildren()) {
        item->setPosition(inner.width / 2, y);
        y -= row;
    }
}
