/*
 * Keeps the shoe at its one fixed size; construction fills and shuffles through the same check
 * that turns other counts away.
 */
#include "Classes/Cards/Rules/CasinowarDeck.h"

#include <cstdio>

CasinowarDeck::CasinowarDeck() {
    setDecksNumber(Decks);
}

void CasinowarDeck::setDecksNumber(int32_t n) {
    if (n != Decks) {
        std::fputs("Error: attempt set wrong decks number in shoe", stdout);
        return;
    }
    fill(n);
    Shuffle();
}

bool CasinowarDeck::CanPlay() const {
    return count() >= CardsForARound;
}
