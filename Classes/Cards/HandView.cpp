/*
 * Keeps a blackjack hand's cards and stakes in step with the pictures that show them. The data
 * mostly changes at once and the pictures catch up through timed actions, so a bet counts before
 * its chip has landed. The sprite list runs parallel to the card list by index: Hit adds to both,
 * Split moves the last entry of both, and removeCards empties both. Stakes lie in three stacks on
 * the bet field, and the chips that fly to or from them are separate nodes that remove themselves.
 * Changes of badge or card layout reach the owner through notifyLayout.
 */
#include "Classes/Cards/HandView.h"

#include "Classes/Cards/Rules/BlackjackRules.h"
#include "Classes/Shell/AudioManager.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/Ease.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Stage.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr char kDealSound[] = "music/Sounds/sendcard";
constexpr char kChipSound[] = "music/Sounds/effect";
constexpr char kCardBack[] = "ui/Cards/card.png";
constexpr char kCardShadow[] = "ui/Cards/card_shadow.png";
constexpr Vec2 kShadowOffset{20, -50};
constexpr float kFlipRise = 50;
constexpr float kFlipSkew = 25;
constexpr float kShadowSkew = 12;
constexpr Vec2 kShadowFlip{10, -25};
constexpr float kSqueezed = 0.01f;
constexpr Vec2 kPointsTextOffset{-3, 3};
constexpr float kAwayMargin = 100;
constexpr int32_t kBadgeZ = 2;
// The badge stands beside the first card's top-left corner, reaching only this far onto the card,
// so that it never covers the card's index.
constexpr float kBadgeOverlap = 6;

void playChipSound() {
    AudioManager::getInstance()->PlaySoundEffect(kChipSound, false);
}
} // namespace

Ref<HandView> HandView::create() {
    return make<HandView>();
}

bool HandView::init() {
    if (!Node::init()) {
        return false;
    }
    Ref<Node> cards = Node::create();
    addChild(cards);
    cardsNode_ = cards.get();

    Ref<Picture> badge = Picture::create("ui/BlackJack/points.png");
    badge->setNineSlice(true);
    badge->setAnchorPoint({1.0f, 0.5f});
    badge->setVisible(false);
    cardsNode_->addChild(badge, kBadgeZ);
    pointsBadge_ = badge.get();
    Ref<Label> label = Label::createWithTTF("0", "fonts/Berlin.ttf", PointsSize);
    label->setAnchorPoint({0.5f, 0.5f});
    badge->addChild(label);
    pointsLabel_ = label.get();
    // Needs both the badge and its label, so it comes after they are made.
    setPoints("0");

    Ref<Picture> field = Picture::create("ui/BlackJack/bet_field.png");
    field->setAnchorPoint({0.5f, 1.0f});
    field->setPosition(0, -BetFieldDrop);
    field->setVisible(!isDealer());
    addChild(field);
    betField_ = field.get();
    const Size fieldSize = field->getContentSize();
    // The field owns the stacks as its children, which is why the plain pointers returned here
    // stay valid. Each stack starts hidden with one chip of value 0, so a list that is not empty
    // does not yet mean money. The payout stack gets no callback, so taps on it do nothing.
    auto makeStack = [&](Vec2 at, bool reportsTaps) {
        Ref<CoinToken> stack = CoinToken::create(0, CoinToken::BetToken, 0, nullptr);
        stack->setPosition(at);
        stack->setVisible(false);
        if (reportsTaps) {
            stack->setCallback([this](CoinToken::CoinTokenEvent event, CoinToken* tapped) {
                return onTokenButtonPressed(event, tapped);
            });
        }
        field->addChild(stack);
        return stack.get();
    };
    betStack_ = makeStack({fieldSize.width / 2, fieldSize.height / 2}, true);
    insuranceStack_ = makeStack({fieldSize.width, fieldSize.height / 2}, true);
    payoutStack_ = makeStack({0, fieldSize.height / 2}, false);
    return true;
}

void HandView::removeBetField() {
    if (betField_) {
        betField_->removeFromParent();
    }
    betField_ = nullptr;
    // The stacks go with the field, so their pointers are cleared together with it. A test of one
    // stack for null therefore also tells whether the field is there.
    betStack_ = insuranceStack_ = payoutStack_ = nullptr;
}

void HandView::Hit(const CardObject& card, float delay, std::function<void()> continuation, bool keepClosed) {
    // The card goes in closed, whatever state it came in, because openCard ignores a card that is
    // already open and would then skip the flip.
    CardObject closed = card;
    closed.setCardOpen(false);
    Hand::Hit(closed);
    const size_t index = getCards().size() - 1;

    Ref<Picture> sprite = Picture::create(kCardBack);
    Ref<Picture> shadow = Picture::create(kCardShadow);
    shadow->setOpacity(ShadowOpacity);
    shadow->setVisible(false);
    cardsNode_->addChild(shadow);
    cardsNode_->addChild(sprite);
    cardSprites_.push_back(sprite);

    const Size win = Stage::shared().getWinSize();
    const Size card_ = sprite->getContentSize();
    const Vec2 start = cardsNode_->convertToNodeSpace({win.width / 2, win.height + card_.height / 2});
    sprite->setPosition(start);
    shadow->setPosition(start + kShadowOffset);
    // Each card lies a step to the right of and above the one before. If CardStep were 0.5 and a
    // card 120 wide, the third card (index 2) would be centred at 120 * (0.5 * 2 + 0.5) = 180.
    const Vec2 target{card_.width * (CardStep * static_cast<float>(index) + 0.5f),
                      card_.height * CardRise * static_cast<float>(index)};
    // The time is taken from the distance to the hand's origin, not to the target, so it does not
    // depend on the card's index. Card and shadow share it and the target, so the shadow closes in
    // and vanishes as the card lands.
    const float seconds = std::hypot(start.x, start.y) / FlightSpeed * FlightScale;
    // Decided now, while the count still tells which card this is; by the time it lands, further
    // cards may have been added.
    const bool staysClosed = keepClosed || (isDealer() && getCards().size() == 2);

    std::vector<Ref<FiniteAction>> steps{
        DelayTime::create(delay),
        CallFunc::create([] { AudioManager::getInstance()->PlaySoundEffect(kDealSound, false); }),
        MoveTo::create(seconds, target), CallFunc::create([this, index, staysClosed] {
            if (!staysClosed) {
                openCard(static_cast<int32_t>(index));
            }
            layoutCards(index);
        })};
    if (continuation) {
        // The wait is counted from the landing, when the flip has only begun.
        steps.push_back(DelayTime::create(ContinuationDelay));
        steps.push_back(CallFunc::create(std::move(continuation)));
    }
    sprite->runAction(Sequence::create(std::move(steps)));
    shadow->runAction(Sequence::create(
        {DelayTime::create(delay), Show::create(), MoveTo::create(seconds, target), RemoveSelf::create()}));
}

void HandView::layoutCards(size_t index) {
    // The cards may have been removed while this one was in flight, and there is then no first
    // sprite to measure.
    if (cardSprites_.empty()) {
        return;
    }
    const Size card = cardSprites_.front()->getContentSize();
    const float i = static_cast<float>(index);
    // The size covers the cards up to the one that has just landed, not those still in flight.
    // With a card 120 wide and a step of 0.5, index 2 gives 120 * (0.5 * 2 + 1) = 240, so the node
    // slides to x = -120 and the row is centred on the hand.
    cardsSize_ = {card.width * (CardStep * i + 1), card.height * (CardRise * i + 1)};
    cardsNode_->runAction(
        Ease::create(Easing::SineInOut, MoveTo::create(LayoutSeconds, {-cardsSize_.width / 2, 0})));
    pointsBadge_->setPosition(kBadgeOverlap, card.height / 2);
    notifyLayout();
}

float HandView::badgeReach() const {
    if (!pointsBadge_ || !pointsBadge_->isVisible()) {
        return 0;
    }
    // How far the badge sticks out to the left of the first card. Its anchor is its right edge, so
    // a badge 50 wide placed at x = 6 reaches 50 - 6 = 44.
    const float reach = pointsBadge_->getContentSize().width * pointsBadge_->getAnchorPoint().x -
                        pointsBadge_->getPosition().x;
    return std::max(reach, 0.0f);
}

void HandView::notifyLayout() const {
    if (layoutListener_) {
        layoutListener_();
    }
}

void HandView::openCard(int32_t index) {
    auto& cards = getCards();
    if (index < 0 || index >= static_cast<int32_t>(cards.size()) ||
        cards[static_cast<size_t>(index)].isCardOpen() || static_cast<size_t>(index) >= cardSprites_.size()) {
        return;
    }
    CardObject& card = cards[static_cast<size_t>(index)];
    card.setCardOpen(true);
    Ref<Picture> sprite = cardSprites_[static_cast<size_t>(index)];
    const std::string face = card.getPicturePath();
    sprite->setLocalZOrder(1);
    // The first half squeezes the card to a sliver while it leans and rises. The face is swapped
    // at that point, and the lean jumps to the opposite side so that the second half can unwind
    // it. The two moves cancel out, so the card ends where it began. The callbacks hold their own
    // reference to the sprite, which outlasts its entry in cardSprites_.
    sprite->runAction(Sequence::create(
        {Ease::create(Easing::SineIn, Spawn::create({ScaleTo::create(FlipSeconds, kSqueezed, 1),
                                                     SkewTo::create(FlipSeconds, 0, -kFlipSkew),
                                                     MoveBy::create(FlipSeconds, {0, kFlipRise})})),
         CallFunc::create([sprite, face] {
             sprite->setTexture(face);
             sprite->setSkewY(kFlipSkew);
         }),
         Ease::create(Easing::SineOut,
                      Spawn::create({ScaleTo::create(FlipSeconds, 1), SkewTo::create(FlipSeconds, 0, 0),
                                     MoveBy::create(FlipSeconds, {0, -kFlipRise})})),
         CallFunc::create([sprite] { sprite->setLocalZOrder(0); })}));

    Ref<Picture> shadow = Picture::create(kCardShadow);
    shadow->setOpacity(ShadowOpacity);
    shadow->setPosition(sprite->getPosition());
    cardsNode_->addChild(shadow);
    Picture* flipping = shadow.get();
    shadow->runAction(
        Sequence::create({Spawn::create({ScaleTo::create(FlipSeconds, kSqueezed, 1),
                                         SkewTo::create(FlipSeconds, 0, -kShadowSkew),
                                         MoveBy::create(FlipSeconds, kShadowFlip)}),
                          CallFunc::create([flipping] { flipping->setSkewY(kShadowSkew); }),
                          Spawn::create({ScaleTo::create(FlipSeconds, 1), SkewTo::create(FlipSeconds, 0, 0),
                                         MoveBy::create(FlipSeconds, -kShadowFlip)}),
                          RemoveSelf::create()}));
    // The card was marked open above, so the new points show as the flip starts, not when it ends.
    setPoints(getPointsString());
}

std::string HandView::getPointsString() const {
    return BlackjackRules::pointsText(*this);
}

void HandView::setPoints(const std::string& text) {
    pointsLabel_->setString(text);
    const Size size = pointsLabel_->getContentSize();
    // The badge is sized from the text before the label is placed, because the label's position is
    // taken from the badge's size.
    pointsBadge_->setContentSize({size.width + BadgePadding, size.height + BadgePadding});
    const Size badge = pointsBadge_->getContentSize();
    pointsLabel_->setPosition(Vec2{badge.width / 2, badge.height / 2} + kPointsTextOffset);
    notifyLayout();
}

void HandView::showPoints(bool visible) {
    pointsBadge_->setVisible(visible);
    notifyLayout();
}

Vec2 HandView::fieldPoint(Vec2 world) const {
    return betField_->convertToNodeSpace(world);
}

void HandView::showStack(CoinToken* stack) {
    playChipSound();
    stack->setVisible(true);
}

void HandView::addBet(CoinToken* stack, bool) {
    if (!betStack_ || !stack) {
        return;
    }
    const int32_t skin = stack->getSkin();
    // The whole incoming stack is booked as a single chip: 5 and 10 become one chip of 15, which a
    // later tap takes back in one go. The chip that flies in shows only the top value, 10.
    betStack_->addToken(stack->getTotalValue(), skin, nullptr);
    Ref<CoinToken> flying = stack->getTopTokenClone();
    if (!flying) {
        return;
    }
    // The chip starts below the window under the view. The start is taken again when the flight
    // begins: a hand made by a split is placed by its seat only after it has received its stake.
    CoinToken* chip = flying.get();
    const auto startBelow = [this, chip] {
        chip->setPosition(fieldPoint({convertToWorldSpace({0, 0}).x, -chip->getContentSize().height / 2}));
    };
    startBelow();
    betField_->addChild(flying);
    CoinToken* target = betStack_;
    flying->runAction(
        Sequence::create({CallFunc::create(startBelow), MoveTo::create(ChipSeconds, target->getPosition()),
                          CallFunc::create([this, target] { showStack(target); }), RemoveSelf::create()}));
}

bool HandView::addInsurance() {
    if (!insuranceStack_ || getInsurance() != 0) {
        return false;
    }
    const int32_t value = BlackjackRules::insuranceFor(getBet());
    // Clears whatever chip is left in the stack, the initial one of value 0 included, so that the
    // insurance is its only chip. The amount counts from here on, though the stack is shown only
    // when the flying chip lands.
    insuranceStack_->reset();
    insuranceStack_->addToken(value, 1, nullptr);
    Ref<CoinToken> flying = CoinToken::create(value, CoinToken::StaticToken, 1, nullptr);
    flying->setPosition(fieldPoint({convertToWorldSpace({0, 0}).x, -flying->getContentSize().height / 2}));
    betField_->addChild(flying);
    CoinToken* target = insuranceStack_;
    flying->runAction(
        Sequence::create({MoveTo::create(ChipSeconds, target->getPosition()),
                          CallFunc::create([this, target] { showStack(target); }), RemoveSelf::create()}));
    return true;
}

void HandView::addPayout(const Ref<CoinToken>& stack, float delay) {
    if (!payoutStack_ || !stack) {
        return;
    }
    // The payout is booked before the flight, so a grab during the delay already includes it. The
    // caller's own stack is the node that flies, and it leaves the field on landing.
    payoutStack_->addToken(stack->getTotalValue(), stack->getSkin(), nullptr);
    const Size win = Stage::shared().getWinSize();
    stack->setPosition(fieldPoint({win.width / 2, win.height + stack->getContentSize().height / 2}));
    betField_->addChild(stack);
    CoinToken* target = payoutStack_;
    stack->runAction(
        Sequence::create({DelayTime::create(delay), MoveTo::create(ChipSeconds, target->getPosition()),
                          CallFunc::create([this, target] { showStack(target); }), RemoveSelf::create()}));
}

void HandView::sendToHouse(CoinToken* stack, int32_t value, int32_t skin, float delay) {
    Ref<CoinToken> flying = CoinToken::create(value, CoinToken::StaticToken, skin, nullptr);
    // The copy starts exactly on the stack, so while the delay runs it stands in for a stack that
    // has already been emptied.
    flying->setPosition(stack->getPosition());
    betField_->addChild(flying);
    const Size win = Stage::shared().getWinSize();
    const Vec2 house = fieldPoint({win.width / 2, win.height + flying->getContentSize().height / 2});
    flying->runAction(Sequence::create(
        {DelayTime::create(delay), MoveTo::create(ChipSeconds, house), RemoveSelf::create()}));
}

void HandView::takeBet(float delay) {
    const int32_t bet = getBet();
    if (bet == 0) {
        return;
    }
    sendToHouse(betStack_, bet, betStack_->getSkin(), delay);
    betStack_->reset();
    betStack_->setVisible(false);
}

void HandView::takeHalfBet(float delay) {
    const int32_t bet = getBet();
    if (bet == 0) {
        return;
    }
    // Read before the reset, which sets the skin back to 0.
    const int32_t skin = betStack_->getSkin();
    const int32_t half = bet / 2;
    sendToHouse(betStack_, half, skin, delay);
    betStack_->reset();
    betStack_->addToken(half, skin, nullptr);
}

void HandView::takeInsurance(float delay) {
    const int32_t insurance = getInsurance();
    if (insurance == 0) {
        return;
    }
    sendToHouse(insuranceStack_, insurance, insuranceStack_->getSkin(), delay);
    insuranceStack_->reset();
    insuranceStack_->setVisible(false);
}

int32_t HandView::grabAllTokens(float delay, bool animated) {
    // The sum is returned at once in both modes. Without animation the stacks are emptied at once
    // too; with it they keep their totals until the delay has passed, so getTotalValue still gives
    // the old amount until then.
    int32_t sum = 0;
    for (CoinToken* stack : {betStack_, insuranceStack_, payoutStack_}) {
        if (!stack || stack->getTotalValue() <= 0) {
            continue;
        }
        const int32_t total = stack->getTotalValue();
        sum += total;
        if (!animated) {
            playChipSound();
            stack->reset();
            stack->setVisible(false);
            continue;
        }
        Ref<CoinToken> flying = CoinToken::create(total, CoinToken::StaticToken, stack->getSkin(), nullptr);
        flying->setPosition(stack->getPosition());
        betField_->addChild(flying);
        const Vec2 player = fieldPoint({convertToWorldSpace({0, 0}).x, PlayerY});
        flying->runAction(Sequence::create(
            {DelayTime::create(delay), MoveTo::create(ChipSeconds, player), RemoveSelf::create()}));
        // The callback holds a reference, so the stack can still be emptied and hidden if the
        // field is removed during the delay.
        Ref<CoinToken> held(stack);
        stack->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([held] {
                                               playChipSound();
                                               held->reset();
                                               held->setVisible(false);
                                           })}));
    }
    return sum;
}

void HandView::removeCards(float delay, bool animated) {
    // The hand counts as empty from here on, whatever the delay, and that also lets taps on the
    // bet stack through again. The sprites still flying off are kept by their parent until they
    // remove themselves.
    getCards().clear();
    const Vec2 origin = Stage::shared().getVisibleOrigin();
    const Size win = Stage::shared().getWinSize();
    for (const Ref<Picture>& sprite : cardSprites_) {
        if (!animated) {
            sprite->removeFromParent();
            continue;
        }
        const Vec2 away = cardsNode_->convertToNodeSpace({origin.x - kAwayMargin, win.height + kAwayMargin});
        sprite->runAction(Sequence::create(
            {DelayTime::create(delay), MoveTo::create(ChipSeconds, away), RemoveSelf::create()}));
    }
    cardSprites_.clear();
    pointsBadge_->setVisible(false);
}

Ref<HandView> HandView::Split() {
    Ref<HandView> second = create();
    // Only a hand of exactly two cards can be split; with any other count nothing has been changed
    // yet and the caller gets null.
    if (!second || getCards().size() != 2) {
        return nullptr;
    }
    setSplitted(true);
    // Asked while both cards are still in this hand, and the answer is then given to both halves.
    const bool aces = HasAce(false);
    setSplitAces(aces);
    second->setSplitted(true);
    second->setSplitAces(aces);
    second->setCards({getCards().back()});
    getCards().pop_back();
    // A copy of the stake flies in to the new hand.
    second->addBet(betStack_);
    // This reference keeps the sprite alive between the two lists and the two parents. Its world
    // point is read before it is detached, so the card does not jump on the screen.
    Ref<Picture> moved = cardSprites_.back();
    cardSprites_.pop_back();
    const Vec2 world = moved->getParent()->convertToWorldSpace(moved->getPosition());
    moved->removeFromParent(false);
    second->cardsNode_->addChild(moved);
    moved->setPosition(second->cardsNode_->convertToNodeSpace(world));
    second->cardSprites_.push_back(moved);
    const float w = moved->getContentSize().width;
    for (Node* node : {cardsNode_, second->cardsNode_}) {
        // Each hand now has one card, so both rows shift by half a card width to be centred. The
        // moved card goes to (w / 2, 0), the place Hit gives to index 0.
        node->runAction(Ease::create(Easing::SineInOut, MoveTo::create(FlipSeconds, {-w / 2, 0})));
    }
    moved->runAction(Ease::create(Easing::SineInOut, MoveTo::create(FlipSeconds, {w / 2, 0})));
    return second;
}

int32_t HandView::compareTo(const HandView& other) const {
    // The result is a code, not an ordering: 0 means that this hand wins, 1 that it loses and 2 a
    // push, so 0 does not mean equal. A value outside the three cases also counts as a push.
    switch (BlackjackRules::compare(*this, getInsurance(), other)) {
    case BlackjackRules::Comparison::Wins:
        return 0;
    case BlackjackRules::Comparison::Loses:
        return 1;
    case BlackjackRules::Comparison::Push:
        return 2;
    }
    return 2;
}

bool HandView::onTokenButtonPressed(CoinToken::CoinTokenEvent event, CoinToken* stack) {
    // Chips can be taken back only before the first card is dealt. The total is tested as well as
    // the list because a stack may hold nothing but its initial chip of value 0.
    if (!getCards().empty() || event != CoinToken::BetTokenTapped || !stack || stack->chips().empty() ||
        stack->getTotalValue() <= 0) {
        return false;
    }
    const int32_t value = stack->chips().back().value;
    // The listener is asked with the top chip's value while the stack is still whole, so a refusal
    // leaves nothing to undo.
    if (chipTaken_ && !chipTaken_(value)) {
        return false;
    }
    // The stack stays on the field for later chips, even when its last chip goes.
    if (stack->chips().size() == 1) {
        stack->reset();
        stack->setVisible(false);
    } else {
        // At least two chips are present here, so popToken keeps the stack in place. Chips booked
        // by addBet have no source and vanish without a flight.
        stack->popToken();
    }
    return true;
}
