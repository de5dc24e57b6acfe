#pragma once
// The casino war shoe: always six decks, shuffled when filled.

#include "Classes/Cards/Rules/Deck.h"

class CasinowarDeck : public Deck {
public:
    static constexpr int32_t Decks = 6;
    // A round with a war takes ten cards: one each, then four each.
    static constexpr size_t CardsForARound = 10;

    CasinowarDeck();

    // Only six is accepted: refills and shuffles; any other count changes nothing.
    void setDecksNumber(int32_t n);
    // The table replaces the shoe before a round that could run it dry in a war.
    bool CanPlay() const;
};
