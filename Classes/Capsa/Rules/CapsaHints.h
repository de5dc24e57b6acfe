#pragma once
// The combinations that the hint buttons of the table offer from a hand.

#include "Classes/Capsa/Rules/Big2PokerModel.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace capsa {

using CardGroup = std::vector<int32_t>;
// Per category (index = CardPairInfo), the candidates in the order the buttons cycle through.
using CardPairLists = std::array<std::vector<CardGroup>, CardPairCount>;

// Sorts the hand by card number; pairs, triples and four equal cards come from runs of consecutive
// cards, the five-card combinations (all but four of a kind) from every choice of five cards.
CardPairLists findCardPairs(std::span<const int32_t> hand);

} // namespace capsa
