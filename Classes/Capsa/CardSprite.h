#pragma once
// The view of one card of the online game: the card back with the card's face on top. Hiding the
// face shows the back; the selected flag only records the choice, the table moves the card itself.

#include "platform/engine/Picture.h"

#include <cstdint>
#include <vector>

class CardSprite : public engine::Picture {
public:
    static constexpr const char* BackPicture = "ui/Cards/card.png";

    // Null when the back picture cannot be loaded or the number is no card of the deck.
    static engine::Ref<CardSprite> create(int32_t cardNumber);
    std::string className() const override { return "CardSprite"; }

    int32_t getCardNumber() const { return m_cardNumber; }
    int32_t getCardWeight() const { return m_cardWeight; }
    int32_t getCardSuit() const { return m_cardSuit; }
    // The size of every card view: that of the first card made.
    static engine::Size getCardSize() { return m_cardSize; }

    void show(bool faceUp);
    bool isFaceUp() const;
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }

    CardSprite() = default;

private:
    void setCardNumber(int32_t number);

    int32_t m_cardNumber = 0;
    int32_t m_cardWeight = 0;
    int32_t m_cardSuit = 0;
    engine::Ref<engine::Picture> m_faceSprite;
    bool m_selected = false;

    static engine::Size m_cardSize;
};

// The card numbers of a row of views, for the hand model, which knows no views.
std::vector<int32_t> cardNumbers(const std::vector<engine::Ref<CardSprite>>& cards);
