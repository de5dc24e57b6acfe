/*
 * Turns card numbers into rank texts, suit letters and picture paths by looking them up in tables
 * ordered like the encoding.
 */
#include "Classes/Capsa/Rules/CardNumber.h"

#include <array>

namespace capsa {

namespace {
constexpr std::array<const char*, WeightCount> RankTexts{"3",  "4", "5", "6", "7", "8", "9",
                                                         "10", "J", "Q", "K", "A", "2"};
constexpr std::array<const char*, SuitCount> SuitLetters{"D", "C", "H", "S"};
} // namespace

const char* rankText(int32_t weight) {
    return weight >= 0 && weight < WeightCount ? RankTexts[static_cast<size_t>(weight)] : "";
}

const char* suitLetter(int32_t suit) {
    return suit >= 0 && suit < SuitCount ? SuitLetters[static_cast<size_t>(suit)] : "";
}

// Number 30 has weight 7 and suit 2, which give "10" and "H". The number is not checked: 52 has an
// empty rank text and yields "ui/Cards/D.png".
std::string cardFacePicture(int32_t number) {
    return std::string("ui/Cards/") + rankText(cardWeight(number)) + suitLetter(cardSuit(number)) + ".png";
}

} // namespace capsa
