#include "Classes/Slots/JackpotPanel.h"

#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/TextHelpers.h"
#include "platform/engine/Clip.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Picture.h"

#include <cmath>

using namespace engine;

namespace {
constexpr char kFont[] = "fonts/Berlin.ttf";
constexpr float kTextSize = 28;
constexpr Size kWindow{143, 34};
constexpr Vec2 kWindowAt{40, 10};
constexpr float kDigitWidth = 20;
constexpr float kAmountRightMargin = 20;
// Eleven digits, 0 to 9 and 0 again, so that the units can roll from 9 on to 0 before the amount
// carries over.
constexpr int32_t kRollDigits = 11;
constexpr uint32_t kDigitBase = 10;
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

    // The amount label holds every digit but the units, which the rolling column shows beside it,
    // so that together they read the whole stored jackpot.
    Ref<Label> amount = Label::createWithTTF("", kFont, kTextSize);
    amount->setTextColor({0, 0, 0, 255});
    amount->setAnchorPoint({1, 0.5f});
    amountEnd_ = {kWindow.width - kAmountRightMargin, kWindow.height / 2};
    amount->setPosition(amountEnd_);
    window->addChild(amount);
    amount_ = amount.get();
    digitHeight_ = amount->getContentSize().height;

    Ref<Node> column = Node::create();
    column->setContentSize({kDigitWidth, kRollDigits * digitHeight_});
    column->setAnchorPoint({0, 21.0f / 22.0f});
    for (int32_t k = 0; k < kRollDigits; ++k) {
        Ref<Label> digit = Label::createWithTTF(std::to_string(k % 10), kFont, kTextSize);
        digit->setTextColor({0, 0, 0, 255});
        digit->setAnchorPoint({0.5f, 0.5f});
        digit->setPosition(kDigitWidth / 2,
                           kRollDigits * digitHeight_ - digitHeight_ * (static_cast<float>(k) + 0.5f));
        column->addChild(digit);
    }
    window->addChild(column);
    units_ = column.get();
    update();
    return true;
}

void JackpotPanel::update() {
    const uint32_t jackpot = PlayerProfile::getInstance()->getSlotsJackpot();
    std::string shown = FormatWithCommas(jackpot);
    shown.pop_back();
    amount_->setString(shown);
    // The column stands on the current units digit and rolls on to the next one in ten seconds;
    // the turn ends by adding the coin, which places the column afresh.
    const float units = static_cast<float>(jackpot % kDigitBase);
    units_->stopAllActions();
    units_->setPosition(amountEnd_.x, amountEnd_.y + units * digitHeight_);
    units_->runAction(Sequence::create({
        MoveBy::create(RollSeconds, {0, digitHeight_}),
        CallFunc::create([this] { incrementValue(); }),
    }));
}

int32_t JackpotPanel::shownUnits() const {
    const float rolled = (units_->getPosition().y - amountEnd_.y) / digitHeight_;
    return static_cast<int32_t>(std::lround(rolled)) % static_cast<int32_t>(kDigitBase);
}

void JackpotPanel::incrementValue() {
    PlayerProfile::getInstance()->addSlotsJackpot(1);
    update();
}
