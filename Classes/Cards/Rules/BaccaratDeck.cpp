/*
 * Each draw checks the pile before taking its front card, so the single mid-shoe shuffle comes
 * ahead of the draw that finds half left.
 */
#include "Classes/Cards/Rules/BaccaratDeck.h"

#include <cstdio>

namespace {
constexpr int32_t CardsPerDeck = 52;
}

BaccaratDeck::BaccaratDeck(int32_t count) {
    setDecksNumber(count);
}

void BaccaratDeck::setDecksNumber(int32_t n) {
    if (n < 1 || n > MaxDecks) {
        std::fputs("Error: attempt set wrong decks number in shoe", stdout);
        return;
    }
    decks = n;
    fill(n);
    Shuffle();
}

bool BaccaratDeck::CanPlay() const {
    return count() >= CardsForARound;
}

CardObject BaccaratDeck::DrawCard() {
    // Eight decks give 8 * 52 / 2 = 208.
    if (!reshuffled && count() <= static_cast<size_t>(decks * CardsPerDeck / 2)) {
        Shuffle();
        reshuffled = true;
    }
    return drawFront();
}
