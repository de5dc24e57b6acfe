/*
 * Hands BlackjackRules the soft-17 setting, read from the profile on every call, so a changed
 * setting counts from the next decision.
 */
#include "Classes/Cards/DealerHand.h"

#include "Classes/Cards/Rules/BlackjackRules.h"
#include "Classes/Profile/PlayerProfile.h"

engine::Ref<DealerHand> DealerHand::create() {
    return make<DealerHand>();
}

bool DealerHand::ShouldHit() const {
    const bool soft17 = PlayerProfile::getInstance()->getUIntValue(Soft17Key, 1) != 0;
    return BlackjackRules::dealerShouldHit(*this, soft17);
}

void DealerHand::Play(Shoe& shoe) {
    const bool soft17 = PlayerProfile::getInstance()->getUIntValue(Soft17Key, 1) != 0;
    BlackjackRules::drawToStand(*this, shoe, soft17);
    // Set only after drawToStand has returned.
    setFinished(true);
}
