#include "Classes/Wheels/Rules/WheelPrizes.h"

namespace WheelPrizes {
namespace {
int wrap(int segment) {
    const int wrapped = segment % segmentCount;
    return wrapped < 0 ? wrapped + segmentCount : wrapped;
}
} // namespace

WheelPrize dailyPrize(int segment) {
    return dailyPayouts[wrap(segment)];
}

WheelPrize megaPrize(int segment) {
    const WheelPrize base = megaPayouts[wrap(segment)];
    return {base.amount * megaMultiplier, base.isGems};
}

bool canPayMegaSpin(uint32_t gems) {
    return gems >= megaSpinPrice;
}

bool isDailyWheelDue(uint32_t wheelBonusTime, uint32_t now) {
    // In 64 bits: a stored time near the end of the 32-bit range must not wrap round to "due".
    return uint64_t{wheelBonusTime} + dailyInterval < uint64_t{now};
}

} // namespace WheelPrizes
