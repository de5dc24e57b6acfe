/*
 * Sizes the blackjack shoe and tells when too little of it is left.
 */
#include "Classes/Cards/Rules/Shoe.h"

#include <cstdio>

namespace {
constexpr int32_t CardsPerHalfDeck = 26;
}

Shoe::Shoe(int32_t count) {
    // A refused count leaves the base's single deck, matching the initial decks of 1.
    setDecksNumber(count);
}

void Shoe::setDecksNumber(int32_t n) {
    if (n < 1 || n > MaxDecks) {
        std::fputs("Error: attempt set wrong decks number in shoe", stdout);
        return;
    }
    decks = n;
    fill(n);
}

bool Shoe::CanPlay() const {
    // Six decks stay playable down to 156 cards.
    return count() >= static_cast<size_t>(decks * CardsPerHalfDeck);
}

std::list<CardObject> Shoe::DrawHand() {
    std::list<CardObject> hand;
    hand.push_back(DrawCard());
    hand.push_back(DrawCard());
    return hand;
}
