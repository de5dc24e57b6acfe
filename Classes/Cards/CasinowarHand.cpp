/*
 * Makes a hand view without a bet field, valued by the casino war rules from the cards it holds
 * when asked.
 */
#include "Classes/Cards/CasinowarHand.h"

#include "Classes/Cards/Rules/CasinowarRules.h"

engine::Ref<CasinowarHand> CasinowarHand::create() {
    return make<CasinowarHand>();
}

bool CasinowarHand::init() {
    if (!HandView::init()) {
        return false;
    }
    removeBetField();
    return true;
}

int32_t CasinowarHand::getPoints() const {
    return CasinowarRules::points(getCards());
}
