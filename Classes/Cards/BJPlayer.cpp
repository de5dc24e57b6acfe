/*
 * Keeps a seat's hand views in two places at once, as children for display and in hands_ for
 * order, and changes both together. A round runs from StartHand to FinishRound, with at most one
 * SplitHand between. A split puts the new hand beside its source, and from then on layout changes
 * in either hand lead back to spreadHands.
 */
#include "Classes/Cards/BJPlayer.h"

#include "Classes/Profile/PlayerProfile.h"
#include "platform/engine/Ease.h"
#include "platform/engine/IntervalActions.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

Ref<BJPlayer> BJPlayer::create(const std::string& name) {
    return make<BJPlayer>(name);
}

bool BJPlayer::CanPlaceBet(int32_t amount) {
    return amount >= 0 && PlayerProfile::getInstance()->getCoins() >= static_cast<uint64_t>(amount);
}

void BJPlayer::addHand(const Ref<HandView>& hand) {
    if (hand) {
        addChild(hand);
        hands_.push_back(hand);
    }
}

void BJPlayer::StartHand() {
    addHand(HandView::create());
}

void BJPlayer::FinishRound() {
    for (const Ref<HandView>& hand : hands_) {
        hand->removeFromParent();
    }
    hands_.clear();
}

bool BJPlayer::CanSplitHand(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(hands_.size()) && hands_.size() < 2 &&
           hands_[static_cast<size_t>(index)]->CanSplit();
}

HandView* BJPlayer::SplitHand(int32_t index, const CardObject& first, const CardObject& second) {
    if (!CanSplitHand(index)) {
        std::printf("%s", "place bet error");
        return nullptr;
    }
    const size_t at = static_cast<size_t>(index);
    Ref<HandView> added = hands_[at]->Split();
    if (!added) {
        return nullptr;
    }
    added->setPosition(hands_[at]->getPosition());
    addChild(added);
    // The new hand goes directly after its source, so positions here match those of the hands in
    // the round's rules.
    hands_.insert(hands_.begin() + static_cast<std::ptrdiff_t>(at) + 1, added);
    // Forces the first move. FinishRound keeps the old spacing, and a second split in a later
    // round that again needs 300 would otherwise return early from spreadHands.
    spacing_ = 0;
    spreadHands(SplitMoveSeconds);
    // The seat owns the hands and the hands own these listeners; a strong reference would form a
    // cycle that keeps both alive.
    WeakRef<BJPlayer> seat(this);
    for (const Ref<HandView>& hand : hands_) {
        hand->setLayoutListener([seat] {
            if (BJPlayer* player = seat.get()) {
                player->spreadHands(HandView::LayoutSeconds);
            }
        });
    }
    const CardObject cards[] = {first, second};
    for (size_t k = 0; k < 2; ++k) {
        HandView* hand = hands_[at + k].get();
        hand->Hit(
            cards[k], static_cast<float>(k + 1), [hand] { hand->showPoints(true); }, false);
    }
    return added.get();
}

void BJPlayer::spreadHands(float seconds) {
    float spacing = SplitSpacing;
    for (size_t i = 1; i < hands_.size(); ++i) {
        // Half of both card widths, plus badge and gap. Widths of 300 and 320 with a reach of 30
        // need 310 + 30 + 16 = 356; narrower cards fall back to 300.
        const float needed = (hands_[i - 1]->cardsSize().width + hands_[i]->cardsSize().width) / 2 +
                             hands_[i]->badgeReach() + SplitGap;
        spacing = std::max(spacing, needed);
    }
    // Layout notices that do not change the spacing leave a running move undisturbed.
    if (spacing == spacing_) {
        return;
    }
    spacing_ = spacing;
    const float n = static_cast<float>(hands_.size());
    for (size_t i = 0; i < hands_.size(); ++i) {
        // Centres the row on the seat: two hands 300 apart go to -150 and 150.
        const Vec2 place{(static_cast<float>(i) - (n - 1) * 0.5f) * spacing, 0};
        hands_[i]->stopActionByTag(SpreadActionTag);
        Ref<Action> move = Ease::create(Easing::SineInOut, MoveTo::create(seconds, place));
        move->setTag(SpreadActionTag);
        hands_[i]->runAction(move);
    }
}

int32_t BJPlayer::TotalBet(bool withInsurance) const {
    int32_t total = 0;
    for (const Ref<HandView>& hand : hands_) {
        total += hand->getBet() + (withInsurance ? hand->getInsurance() : 0);
    }
    return total;
}
