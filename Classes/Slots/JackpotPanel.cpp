#include "Classes/Slots/JackpotPanel.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/TextHelpers.h"
#include "platform/engine/Clip.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Picture.h"

using namespace engine;

namespace {
constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr float kTextSize = 28;
constexpr Size kWindow{143, 34};
constexpr Vec2 kWindowAt{40, 10};
constexpr float kDigitWidth = 20;
constexpr float kAmountRightMargin = 20;
// Eleven digits, 0 to 9 and 0 again, so that the column can jump back without a visible change.
constexpr int32_t kRollDigits = 11;
} // namespace

Ref<JackpotPanel> JackpotPanel::create() {
    return make<JackpotPanel>();
}

bool JackpotPanel::init() {
    if (!Node::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    Ref<Picture> background = Picture::create("ui/Slots/jackpot_panel.png");
    background->setAnchorPoint({0, 0});
    addChild(background);
    setContentSize(background->getContentSize());
    setAnchorPoint({0.5f, 0.5f});

    Ref<Clip> window = Clip::create(kWindow);
    window->setAnchorPoint({0, 0});
    window->setPosition(kWindowAt);
    background->addChild(window);

    Ref<Label> amount = Label::createWithTTF("0.", kFont, kTextSize);
    amount->setTextColor({0, 0, 0, 255});
    amount->setAnchorPoint({1, 0.5f});
    const Vec2 amountEnd{kWindow.width - kAmountRightMargin, kWindow.height / 2};
    amount->setPosition(amountEnd);
    window->addChild(amount);
    amount_ = amount.get();
    const float h = amount->getContentSize().height;

    Ref<Node> column = Node::create();
    column->setContentSize({kDigitWidth, kRollDigits * h});
    column->setAnchorPoint({0, 21.0f / 22.0f});
    column->setPosition(amountEnd);
    for (int32_t k = 0; k < kRollDigits; ++k) {
        Ref<Label> digit = Label::createWithTTF(std::to_string(k % 10), kFont, kTextSize);
        digit->setTextColor({0, 0, 0, 255});
        digit->setAnchorPoint({0.5f, 0.5f});
        digit->setPosition(kDigitWidth / 2, kRollDigits * h - h * (static_cast<float>(k) + 0.5f));
        column->addChild(digit);
    }
    window->addChild(column);
    column->runAction(RepeatForever::create(Sequence::create({
        MoveBy::create(RollSeconds, {0, 10 * h}),
        Place::create(amountEnd),
        CallFunc::create([this] { incrementValue(); }),
    })));
    update();
    return true;
}

void JackpotPanel::update() {
    amount_->setString(FormatWithCommas(PlayerProfile::getInstance()->getSlotsJackpot()) + ".");
}

void JackpotPanel::incrementValue() {
    PlayerProfile::getInstance()->addSlotsJackpot(1);
    update();
}
