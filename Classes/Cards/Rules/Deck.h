#pragma once
// An ordered pile of cards; the front is the next card drawn. The three shoes derive from it.
//
// A pile can be stacked: cards fixed by a test or by the test driver come off first, in the
// given order, and no shuffle moves them, so that a scenario plays a known round.

#include "Classes/Cards/Rules/CardObject.h"

#include <cstddef>
#include <list>
#include <vector>

class Deck {
public:
    // One 52-card deck in order: clubs to spades, two to ace within each suit.
    Deck();
    explicit Deck(const std::list<CardObject>& cards);
    virtual ~Deck() = default;
    Deck(const Deck&) = default;
    Deck& operator=(const Deck&) = default;

    // Removes and answers the front card; an empty pile answers NO_CARD.
    virtual CardObject DrawCard();
    // The card becomes the next one drawn.
    void PushCard(const CardObject& card);
    void Shuffle();
    // By value, equal values by suit.
    void Sort();

    // The given cards are drawn next, in that order, after any stacked before. Each is taken out of the pile
    // where the pile holds it, so the shoe keeps its make-up; a card it no longer holds is dealt
    // all the same.
    void Stack(const std::vector<CardObject>& cards);
    // The stacked cards not yet drawn, which a replacing shoe takes over.
    std::vector<CardObject> stackedCards() const;

    size_t count() const { return cards.size(); }
    const std::list<CardObject>& getCards() const { return cards; }

protected:
    // Empties the pile and appends that many ordered 52-card decks.
    void fill(int32_t decks);
    CardObject drawFront();

private:
    std::list<CardObject> cards;
    // How many cards at the front were stacked and not drawn yet.
    size_t stacked = 0;
};
