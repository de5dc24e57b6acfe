#pragma once
// One playing card with its value in each of the three card games and the code that names its
// picture. A plain value, copied freely.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CardObject {
public:
    enum CardSuite : int32_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };
    enum CardValue : int32_t {
        Two = 2,
        Three,
        Four,
        Five,
        Six,
        Seven,
        Eight,
        Nine,
        Ten,
        Jack,
        Queen,
        King,
        Ace
    };

    // Suit 0, value 0, closed: the absence of a card, and what an empty deck deals.
    static const CardObject NO_CARD;

    constexpr CardObject(CardSuite suit, CardValue value)
        : suit(suit)
        , value(value) {}
    constexpr CardObject(int32_t suit, int32_t value)
        : suit(static_cast<CardSuite>(suit))
        , value(static_cast<CardValue>(value)) {}

    CardValue getValue() const { return value; }
    CardSuite getSuite() const { return suit; }

    // Aces count 1, court cards 10; a value below 2 stays as it is, so NO_CARD counts 0.
    int32_t BlackJackValue() const;
    // Aces count 1, tens 10 (the points modulo 10 remove it), court cards 0.
    int32_t BaccaratValue() const;
    // Ace high: 2 to 14.
    int32_t CasinowarValue() const;

    bool isCardOpen() const { return open; }
    void setCardOpen(bool isOpen) { open = isOpen; }

    static std::string valueToString(int32_t value);
    static std::string suiteToString(int32_t suit);
    // Value then suit, such as "10H", "AS" or "2C".
    std::string getCardCode() const;
    // The face picture: "ui/Cards/" + code + ".png".
    std::string getPicturePath() const;

    // Reads one code as getCardCode writes it, letters in either case; nothing for anything else.
    static std::optional<CardObject> fromCode(std::string_view code);
    // Reads codes separated by spaces ("10H AS 2C"); nothing when any of them is not a card.
    static std::optional<std::vector<CardObject>> fromCodes(std::string_view codes);

    // Same suit and value; the open flag is not part of a card's identity.
    bool sameCard(const CardObject& other) const { return suit == other.suit && value == other.value; }

private:
    CardSuite suit;
    CardValue value;
    bool open = false;
};
