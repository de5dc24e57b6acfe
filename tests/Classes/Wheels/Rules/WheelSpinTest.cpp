/*
 * Checks the wheel's arithmetic without showing a wheel: a queued draw picks a segment, the
 * segment gives a turn, and the turn must bring that segment's label to the pointer. The helpers
 * rotate the label points on their own, so a mistake shared by targetAngle and segmentUnderPointer
 * would still show. The two prize tables are indexed by the same segment number, so their order
 * matters as much as their amounts.
 */
#include "Classes/Wheels/Rules/WheelSpin.h"
#include "Classes/Wheels/Rules/WheelPrizes.h"
#include "hostbridge/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// The prizes as the wheels' art lists them, segment by segment.
const std::array<WheelPrize, 14> daily = {{{3, true},
                                           {1000, false},
                                           {3000, false},
                                           {2, true},
                                           {5000, false},
                                           {7000, false},
                                           {1, true},
                                           {8000, false},
                                           {6000, false},
                                           {1, true},
                                           {4000, false},
                                           {2, true},
                                           {2000, false},
                                           {1000, false}}};
// Each amount is fifteen times the daily one at the same index, 120000 against 8000 at 7 for
// instance, and the flag, true for gems, stays the same.
const std::array<WheelPrize, 14> mega = {{{45, true},
                                          {15000, false},
                                          {45000, false},
                                          {30, true},
                                          {75000, false},
                                          {105000, false},
                                          {15, true},
                                          {120000, false},
                                          {90000, false},
                                          {15, true},
                                          {60000, false},
                                          {30, true},
                                          {30000, false},
                                          {15000, false}}};

// A point of the wheel after the wheel has turned `degrees` clockwise.
std::array<float, 2> turnedClockwise(std::array<float, 2> p, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180;
    // With y pointing up, a quarter turn takes the top point (0, r) to (r, 0) on the right, which
    // is clockwise. Swapped signs on the sines would turn it the other way.
    return {p[0] * std::cos(a) + p[1] * std::sin(a), -p[0] * std::sin(a) + p[1] * std::cos(a)};
}

// The segment whose label the pointer shows once the wheel has turned `degrees`.
int labelUnderPointer(float degrees) {
    int best = -1;
    float bestDistance = 1e9f;
    for (int i = 0; i < WheelPrizes::segmentCount; ++i) {
        const auto p = turnedClockwise(WheelSpin::segmentOffset(i, WheelSpin::labelRadius), degrees);
        // The pointer stands at (0, labelRadius), straight above the hub.
        const float distance = std::hypot(p[0], p[1] - WheelSpin::labelRadius);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    // Some label is nearest at whatever angle, so without this bound a wheel resting between two
    // labels would still pass.
    EXPECT_LT(bestDistance, 0.5f) << "a label stops centred under the pointer";
    return best;
}

TEST(WheelSpinTest, EverySegmentStopsUnderThePointerAndPaysItsPrize) {
    for (int k = 0; k < WheelPrizes::segmentCount; ++k) {
        casino::queueDraws({static_cast<uint32_t>(k)});
        const int drawn = WheelSpin::drawSegment();
        // The checks below compare against row k, so a wrong segment ends the test here.
        ASSERT_EQ(drawn, k);
        const float turn = WheelSpin::targetAngle(drawn);
        EXPECT_EQ(labelUnderPointer(turn), k) << "segment " << k;
        EXPECT_EQ(WheelSpin::segmentUnderPointer(turn), k);
        // The label under the pointer reads towards the hub, like the top one before the turn.
        EXPECT_NEAR(std::fmod(WheelSpin::segmentTextRotation(k) + turn, 360.0f), 90.0f, 0.01f);
        EXPECT_EQ(WheelPrizes::dailyPrize(drawn), daily[k]) << "segment " << k;
        EXPECT_EQ(WheelPrizes::megaPrize(drawn), mega[k]) << "segment " << k;
    }
    // Segment 0 takes six whole turns, 6 * 360. Segment 13 goes on by 13 * 360 / 14, about 334.29
    // degrees.
    EXPECT_FLOAT_EQ(WheelSpin::targetAngle(0), 2160.0f);
    EXPECT_NEAR(WheelSpin::targetAngle(13), 2160.0f + 334.29f, 0.01f);
}

TEST(WheelSpinTest, TheNearestSegmentIsUnderThePointer) {
    const float half = WheelSpin::segmentAngle / 2;
    for (int k = 0; k < WheelPrizes::segmentCount; ++k) {
        const float centre = WheelSpin::targetAngle(k);
        // The hundredth of a degree keeps clear of the border between two segments, where rounding
        // could settle on either.
        EXPECT_EQ(WheelSpin::segmentUnderPointer(centre - half + 0.01f), k);
        EXPECT_EQ(WheelSpin::segmentUnderPointer(centre + half - 0.01f), k);
    }
    // One segment backwards from 0 must come round to 13 and not give -1.
    EXPECT_EQ(WheelSpin::segmentUnderPointer(-WheelSpin::segmentAngle), 13);
}

TEST(WheelSpinTest, PriceAndDailyTimer) {
    EXPECT_TRUE(WheelPrizes::canPayMegaSpin(25));
    EXPECT_FALSE(WheelPrizes::canPayMegaSpin(24));
    EXPECT_TRUE(WheelPrizes::isDailyWheelDue(0, 1'700'000'000));
    // A gap of exactly 86,400 seconds is not yet due; one second more is.
    EXPECT_FALSE(WheelPrizes::isDailyWheelDue(1'700'000'000, 1'700'086'400));
    EXPECT_TRUE(WheelPrizes::isDailyWheelDue(1'700'000'000, 1'700'086'401));
    // The stored time lies ahead of now. In 32 bits, adding a day to it would wrap to 86,104 and
    // make the wheel look due.
    EXPECT_FALSE(WheelPrizes::isDailyWheelDue(4'294'967'000u, 1'700'000'000)) << "no wrap round";
}

} // namespace
