/*
 * Gives the dealer one DealerHand through StartHand and answers the insurance question from the
 * first hand in the inherited list.
 */
#include "Classes/Cards/BJDealer.h"

engine::Ref<BJDealer> BJDealer::create() {
    return make<BJDealer>();
}

void BJDealer::StartHand() {
    addHand(DealerHand::create());
}

bool BJDealer::isInsuranceCase() const {
    return !getHands().empty() && getHands().front()->FirstOfTwoCardsIsAce();
}

// Null until a hand has been added, so callers must check it.
DealerHand* BJDealer::hand() const {
    return getHands().empty() ? nullptr : dynamic_cast<DealerHand*>(getHands().front().get());
}
