/*
 * Runs the free wheel from its spin to the mega wheel that replaces it. SpinWheel starts the one
 * turn, and onTurnEnded credits the prize before any of the closing effects begin.
 */
#include "Classes/Wheels/WheelBonus.h"

#include "Classes/Shell/CoinsRainView.h"
#include "Classes/Wheels/MegaWheelBonus.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"

using namespace engine;

Ref<WheelBonus> WheelBonus::create() {
    return make<WheelBonus>();
}

bool WheelBonus::init() {
    return Node::init() && build(DailyLook, payouts);
}

void WheelBonus::SpinWheel() {
    if (spun) {
        return;
    }
    // A multiplier of 1 credits exactly what the labels show.
    startTurn(payouts, 1);
}

void WheelBonus::onTurnEnded() {
    creditPrize();
    Ref<CoinsRainView> rain = CoinsRainView::create(RainIntensity);
    if (rain) {
        rain->show(this);
    }
    // The mega wheel opens in the same scene before this popup leaves it.
    runAction(Sequence::create({DelayTime::create(LingerSeconds), FadeOut::create(FadeOutSeconds),
                                CallFunc::create([this] {
                                    // show climbs from this popup to its scene, so it must run
                                    // before RemoveSelf: a detached popup leads to no scene.
                                    if (Ref<MegaWheelBonus> mega = MegaWheelBonus::create()) {
                                        mega->show(this);
                                    }
                                }),
                                RemoveSelf::create()}));
}
