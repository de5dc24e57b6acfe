#pragma once
// The rule points of a room: what a loser pays for the cards left in the hand. The defaults are
// also the largest values a room may carry.

#include <array>
#include <cstddef>
#include <cstdint>

using CapsaRulePoints = std::array<int32_t, 8>;

enum CapsaRulePoint : size_t {
    RULE_STRAIGHT_FLUSH_LEFT = 0,
    RULE_FOUR_OF_A_KIND_LEFT = 1,
    RULE_BIG_TWO_LEFT = 2,
    RULE_ONE_TO_SIX_LEFT = 3,
    RULE_SEVEN_TO_NINE_LEFT = 4,
    RULE_TEN_TO_ELEVEN_LEFT = 5,
    RULE_TWELVE_LEFT = 6,
    RULE_THIRTEEN_LEFT = 7,
};

inline constexpr CapsaRulePoints CapsaDefaultRulePoints{20, 15, 10, 1, 2, 3, 4, 5};
