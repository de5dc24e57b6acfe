/*
 * Lays out an alert box from its text, titles and amount, and runs the matching continuation when
 * a button is pressed. The factory stores the continuations and then builds the contents on the
 * background picture, moving the message up to make room for whatever stands below it. The titled
 * message box reuses the plain alert with an empty message and adds its own two labels. Buttons
 * are told apart by name, and a handled press ends in hiding the alert.
 */
#include "Classes/Shell/MessageAlert.h"

#include "Classes/Shell/TextHelpers.h"
#include "platform/engine/Label.h"
#include "platform/engine/TextureCache.h"

using namespace engine;

namespace {
constexpr Vec2 kCloseAnchor{0.75f, 0.75f};
constexpr float kIconDrop = 3;
} // namespace

// Returns an empty reference when the alert cannot be made or built, so callers have to check
// before they show it.
Ref<MessageAlert> MessageAlert::create(const std::string& text, bool showClose,
                                       const std::string& actionTitle, Action action,
                                       const std::string& secondTitle, Action second, bool amountIsGems,
                                       uint32_t amount) {
    Ref<MessageAlert> alert = make<MessageAlert>();
    if (!alert) {
        return {};
    }
    alert->action_ = std::move(action);
    alert->second_ = std::move(second);
    if (!alert->build(text, showClose, actionTitle, secondTitle, amountIsGems, amount)) {
        return {};
    }
    return alert;
}

Ref<MessageAlert> MessageAlert::createBox(const std::string& title, const std::string& text) {
    if (title.empty()) {
        return create(text, true, "", {}, "", {}, false, 0);
    }
    Ref<MessageAlert> box = create("", true, "", {}, "", {}, false, 0);
    if (!box) {
        return {};
    }
    // The background is the first child because build() adds it before anything else. The labels
    // go on it so that they share its coordinates.
    Node* background = box->getChildren().front().get();
    const Size size = background->getContentSize();
    const float width = size.width * TextWidthShare;
    Ref<Label> heading = Label::createWithTTF(title, Font, TextSize, {width, 0}, TextAlign::Center);
    heading->setName("title");
    // In a box 500 high the heading is centred at 390 and the text at 210.
    heading->setPosition(size.width / 2, size.height * BoxTitleY);
    background->addChild(heading);
    Ref<Label> message =
        Label::createWithTTF(text, Font, TitleSize, {width, 0}, TextAlign::Center, VerticalAlign::Center);
    message->setName("text");
    message->setPosition(size.width / 2, size.height * BoxTextY);
    background->addChild(message);
    return box;
}

bool MessageAlert::build(const std::string& text, bool showClose, const std::string& actionTitle,
                         const std::string& secondTitle, bool amountIsGems, uint32_t amount) {
    // Has to come first: the layout below uses the box size, and addTitledButton() takes the first
    // child as the parent of its buttons.
    Ref<Picture> background = setBackground("ui/MainMenu/alert_box2.png");
    const Size box = getContentSize();
    if (showClose) {
        // Anchored at three quarters and set on the box's upper right corner, so a quarter of the
        // button's width and height sticks out.
        addButton(background.get(), "ui/MainMenu/close_button.png", "close", kCloseAnchor,
                  {box.width, box.height});
    }

    Ref<Label> message = Label::createWithTTF(text, Font, TextSize, {box.width * TextWidthShare, 0},
                                              TextAlign::Center, VerticalAlign::Center);
    message->setPosition(box.width / 2, box.height / 2);
    background->addChild(message);

    // An amount of 0 means no amount row.
    if (amount != 0) {
        Ref<Picture> icon = Picture::create(amountIsGems ? "ui/Shop/gem.png" : "ui/Shop/coin.png");
        const Size iconSize = icon->getContentSize();
        message->setPositionY(message->getPositionY() + iconSize.height);
        Ref<Label> value = Label::createWithBitmapFont("fonts/prize.fnt", FormatWithCommas(amount));
        value->setAnchorPoint({0.5f, 0.5f});
        // Icon and number are centred as a pair. In a box 800 wide with an icon of 60 and a number
        // of 200, the number is centred at 430 and the icon at 300, so together they run from 270
        // to 530 around the middle at 400.
        value->setPosition((box.width + iconSize.width) / 2,
                           message->getPositionY() - message->getContentSize().height / 2 - iconSize.height);
        icon->setPosition(value->getPosition() +
                          Vec2{-(iconSize.width + value->getContentSize().width) / 2, -kIconDrop});
        background->addChild(value);
        background->addChild(icon);
    }

    // A second title without a first shows no button.
    if (!actionTitle.empty()) {
        Ref<Button> first;
        // One button stands in the middle, two at the quarters: at 400, or at 200 and 600, in a
        // box 800 wide.
        if (secondTitle.empty()) {
            first = addTitledButton("ui/MainMenu/alert_button_yes.png", "action", actionTitle, box.width / 2);
        } else {
            first = addTitledButton("ui/MainMenu/alert_button_yes.png", "action", actionTitle, box.width / 4);
            addTitledButton("ui/MainMenu/alert_button_no.png", "actionNo", secondTitle, 3 * box.width / 4);
        }
        // Moves the message alone; an amount row has been placed by now and stays where it is.
        message->setPositionY(message->getPositionY() + first->getContentSize().height / 2);
    }

    // The test looks at the continuations, not the titles: an alert whose titled button has no
    // continuation still closes on a tap outside.
    closeOnTapOutside([this] { return !action_ && !second_; });
    return true;
}

Ref<Button> MessageAlert::addTitledButton(const std::string& picture, const std::string& name,
                                          const std::string& title, float x) {
    // The blank picture is stretched in nine slices behind the title, so that its rim keeps its
    // shape however long the title is; the button itself is the hit area and passes its tint on.
    const Size pictureSize = TextureCache::shared().measure(picture);
    Ref<Button> button = Button::create();
    button->setName(name);
    button->setCascadeOpacityEnabled(true);
    button->setCascadeColorEnabled(true);
    button->setPressedActionEnabled(false);
    Ref<Label> caption = Label::createWithTTF(title, Font, TitleSize);
    // The title's width is added to the picture's: a picture 120 wide with a title of 200 makes a
    // button of 320.
    const Size size{pictureSize.width + caption->getContentSize().width, pictureSize.height};
    button->setContentSize(size);
    button->setPosition(x, pictureSize.height);
    Ref<Picture> face = Picture::create(picture);
    face->setNineSlice(true);
    face->setContentSize(size);
    face->setPosition(size.width / 2, size.height / 2);
    button->addChild(face, -1);
    caption->setPosition(size.width / 2, size.height / 2);
    button->addChild(caption, 1);
    button->addTouchEventListener(
        [this](Button* sender, ButtonEvent event) { onButtonPressed(sender, event); });
    // Added to the background, not to the alert, because x is measured inside the box.
    getChildren().front()->addChild(button);
    return button;
}

void MessageAlert::show(Node* node, int32_t z) {
    Scene* scene = findScene(node);
    if (!scene) {
        return;
    }
    attachCentred(scene, z);
}

void MessageAlert::ProcessButtonAction(Button* button) {
    const std::string& name = button->getName();
    // The continuation runs before the fade starts, so it may show another alert at once. The
    // alert is held while it runs, in case the continuation changes the scene.
    Ref<MessageAlert> keep(this);
    // A button without a continuation still closes the alert, while an unknown name returns early
    // and leaves it open.
    if (name == "action") {
        if (action_) {
            action_();
        }
    } else if (name == "actionNo") {
        if (second_) {
            second_();
        }
    } else if (name != "close") {
        return;
    }
    hide();
}
