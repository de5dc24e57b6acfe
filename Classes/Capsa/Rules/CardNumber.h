#pragma once
// The one encoding of a card in the online game: a number 0 to 51 that orders the deck by rank
// (3 lowest, 2 highest) and then by suit (diamonds, clubs, hearts, spades). Hands, plays, the deal
// and the card views all speak it.

#include <cstdint>
#include <string>

namespace capsa {

inline constexpr int32_t CardCount = 52;
inline constexpr int32_t WeightCount = 13;
inline constexpr int32_t SuitCount = 4;
// The weight of the 2, the highest rank.
inline constexpr int32_t WeightOfTwo = 12;

constexpr bool isValidCardNumber(int32_t number) {
    return number >= 0 && number < CardCount;
}
constexpr int32_t cardWeight(int32_t number) {
    return number / SuitCount;
}
constexpr int32_t cardSuit(int32_t number) {
    return number % SuitCount;
}

// "3" to "10", "J", "Q", "K", "A", "2" by weight; empty outside 0 to 12.
const char* rankText(int32_t weight);
// "D", "C", "H", "S" by suit; empty outside 0 to 3.
const char* suitLetter(int32_t suit);
// The face picture of a card, "ui/Cards/10H.png" for number 30.
std::string cardFacePicture(int32_t number);

} // namespace capsa
