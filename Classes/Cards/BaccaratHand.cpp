/*
 * Turns the shared hand view into a cards-only hand whose points are counted afresh from its cards
 * on each call, for the number and text alike.
 */
#include "Classes/Cards/BaccaratHand.h"

#include "Classes/Cards/Rules/BaccaratRules.h"

#include <fmt/format.h>

engine::Ref<BaccaratHand> BaccaratHand::create() {
    return make<BaccaratHand>();
}

bool BaccaratHand::init() {
    if (!HandView::init()) {
        return false;
    }
    removeBetField();
    return true;
}

int32_t BaccaratHand::getPoints() const {
    return BaccaratRules::points(getCards());
}

std::string BaccaratHand::getPointsString() const {
    return fmt::format("{}", getPoints());
}
