/*
 * Gives the shared balance panel its coin picture, its timer key and the profile's current coin
 * count.
 */
#include "Classes/Shell/CoinsPanel.h"

#include "Classes/Profile/PlayerProfile.h"

engine::Ref<CoinsPanel> CoinsPanel::create() {
    return make<CoinsPanel>();
}

bool CoinsPanel::init() {
    return Node::init() && build("ui/MainMenu/coinbalance.png", "COINS_TIMER");
}

uint64_t CoinsPanel::balance() const {
    return PlayerProfile::getInstance()->getCoins();
}
