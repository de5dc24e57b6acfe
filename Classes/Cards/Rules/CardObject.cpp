/*
 * Converts a card to its points in each game, to its text code and picture path, and back from
 * text. Writing and reading share valueToString and suiteToString, so a change to a code's
 * spelling takes effect in both directions and in the picture names.
 */
#include "Classes/Cards/Rules/CardObject.h"

#include <cctype>

// The zeros select the integer constructor. The value lies below Two, so fromCode never produces
// this card.
const CardObject CardObject::NO_CARD{0, 0};

int32_t CardObject::BlackJackValue() const {
    // Ace is the highest enum value, so it must be tested before the court cards or it would count
    // 10.
    if (value == Ace) {
        return 1;
    }
    return value > Ten ? 10 : value;
}

int32_t CardObject::BaccaratValue() const {
    if (value == Ace) {
        return 1;
    }
    // Only court cards become 0 here; a ten keeps its 10, which matters to rules that look at a
    // single card.
    return value > Ten ? 0 : value;
}

int32_t CardObject::CasinowarValue() const {
    return value;
}

std::string CardObject::valueToString(int32_t cardValue) {
    switch (cardValue) {
    case Jack:
        return "J";
    case Queen:
        return "Q";
    case King:
        return "K";
    case Ace:
        return "A";
    default:
        // Numbers up to ten are written as they are, and anything beyond the ace gives an empty
        // string.
        return cardValue <= Ten ? std::to_string(cardValue) : std::string();
    }
}

std::string CardObject::suiteToString(int32_t cardSuit) {
    static constexpr const char* names[] = {"C", "D", "H", "S"};
    // The range check guards the array index; a suit outside it gives an empty string.
    return cardSuit >= Clubs && cardSuit <= Spades ? names[cardSuit] : "";
}

std::string CardObject::getCardCode() const {
    return valueToString(value) + suiteToString(suit);
}

std::string CardObject::getPicturePath() const {
    return "ui/Cards/" + getCardCode() + ".png";
}

std::optional<CardObject> CardObject::fromCode(std::string_view code) {
    // A code is one suit letter after a rank of one or two characters, so "10h" splits into "10"
    // and "H".
    if (code.size() < 2 || code.size() > 3) {
        return std::nullopt;
    }
    std::string upper;
    for (char c : code) {
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::string_view rank = std::string_view(upper).substr(0, upper.size() - 1);
    const std::string_view suitName = std::string_view(upper).substr(upper.size() - 1);
    for (int32_t suit = Clubs; suit <= Spades; ++suit) {
        if (suitName != suiteToString(suit)) {
            continue;
        }
        for (int32_t rankValue = Two; rankValue <= Ace; ++rankValue) {
            // Comparing with the written form accepts exactly one spelling for each rank, so "1H"
            // and "02C" are refused.
            if (rank == valueToString(rankValue)) {
                return CardObject(suit, rankValue);
            }
        }
    }
    return std::nullopt;
}

// Empty or blank text gives an empty list, which differs from the missing result that one bad code
// causes for the whole text.
std::optional<std::vector<CardObject>> CardObject::fromCodes(std::string_view codes) {
    std::vector<CardObject> cards;
    size_t at = 0;
    while (at < codes.size()) {
        if (std::isspace(static_cast<unsigned char>(codes[at]))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < codes.size() && !std::isspace(static_cast<unsigned char>(codes[end]))) {
            ++end;
        }
        std::optional<CardObject> card = fromCode(codes.substr(at, end - at));
        if (!card) {
            return std::nullopt;
        }
        cards.push_back(*card);
        at = end;
    }
    return cards;
}
