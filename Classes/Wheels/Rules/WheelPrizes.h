#pragma once
// The prizes of the free daily wheel and of the paid mega wheel: fourteen segments, counted
// counter-clockwise from the one that starts under the pointer, each worth coins or gems. The mega
// wheel has the same segments, every prize fifteen times larger, for 25 gems a spin.

#include <array>
#include <cstdint>

struct WheelPrize {
    uint32_t amount = 0;
    bool isGems = false;
    bool operator==(const WheelPrize&) const = default;
};

namespace WheelPrizes {

inline constexpr int segmentCount = 14;

inline constexpr std::array<WheelPrize, segmentCount> dailyPayouts = {{
    {3, true},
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
    {1000, false},
}};

// The mega wheel's base amounts are the daily wheel's; what it shows and credits is 15 times that.
inline constexpr std::array<WheelPrize, segmentCount> megaPayouts = dailyPayouts;
inline constexpr uint32_t megaMultiplier = 15;
inline constexpr uint32_t megaSpinPrice = 25;

// The daily wheel comes back this long after its last prize.
inline constexpr uint32_t dailyInterval = 86400;

// The prize credited for a segment (0 to 13; other values are taken round the wheel).
WheelPrize dailyPrize(int segment);
WheelPrize megaPrize(int segment);

bool canPayMegaSpin(uint32_t gems);
// Whether the main menu offers the daily wheel: more than a day since the last prize (0: never spun).
bool isDailyWheelDue(uint32_t wheelBonusTime, uint32_t now);

} // namespace WheelPrizes
