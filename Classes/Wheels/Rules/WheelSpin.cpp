/*
 * Stateless conversions between segment numbers, wheel angles in degrees and positions on the
 * disc.
 */
#include "Classes/Wheels/Rules/WheelSpin.h"

#include "Classes/Wheels/Rules/WheelPrizes.h"
#include "hostbridge/Random.h"

#include <cmath>
#include <numbers>

namespace WheelSpin {
namespace {
constexpr float quarterTurn = 90;
constexpr float fullCircle = 360;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180;
}
} // namespace

int drawSegment() {
    return static_cast<int>(casino::arc4random_uniform(WheelPrizes::segmentCount));
}

float targetAngle(int segment) {
    // Segment 7 gives 2160 + 180 = 2340 degrees, half a circle beyond the whole turns.
    return wholeTurns + static_cast<float>(segment) * segmentAngle;
}

int segmentUnderPointer(float rotation) {
    float turned = std::fmod(rotation, fullCircle);
    if (turned < 0) {
        turned += fullCircle;
    }
    // The nearest segment centre; past the last half segment the first comes round again.
    const int nearest = static_cast<int>(std::lround(turned / segmentAngle));
    // 350 degrees is 13.6 steps, which rounds to 14 and wraps to segment 0.
    return nearest % WheelPrizes::segmentCount;
}

std::array<float, 2> segmentOffset(int segment, float radius) {
    const float a = radians(static_cast<float>(segment) * segmentAngle);
    // The sine is negated because segments run counter-clockwise: segment 1 lies left of the top.
    return {-std::sin(a) * radius, std::cos(a) * radius};
}

float segmentTextRotation(int segment) {
    return quarterTurn - static_cast<float>(segment) * segmentAngle;
}

} // namespace WheelSpin
