/*
 * Gives the shared balance panel its gem picture, its timer key and the profile's current gem
 * count.
 */
#include "Classes/Shell/GemsPanel.h"

#include "Classes/Profile/PlayerProfile.h"

engine::Ref<GemsPanel> GemsPanel::create() {
    return make<GemsPanel>();
}

bool GemsPanel::init() {
    return Node::init() && build("ui/MainMenu/gemsbalance.png", "GEMS_TIMER");
}

uint64_t GemsPanel::balance() const {
    return PlayerProfile::getInstance()->getGems();
}
