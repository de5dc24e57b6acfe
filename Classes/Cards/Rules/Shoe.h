#pragma once
// The blackjack shoe: up to six decks, playable while at least half of it is left. Its owner
// shuffles it after building it.

#include "Classes/Cards/Rules/Deck.h"

#include <list>

class Shoe : public Deck {
public:
    static constexpr int32_t MaxDecks = 6;

    explicit Shoe(int32_t decks);

    // 1 to MaxDecks: refills the pile with that many ordered decks; any other count is refused.
    void setDecksNumber(int32_t n);
    int32_t getDecksNumber() const { return decks; }
    bool CanPlay() const;
    std::list<CardObject> DrawHand();

private:
    int32_t decks = 1;
};
