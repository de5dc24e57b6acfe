#include "Classes/Cards/Rules/Deck.h"

#include "hostbridge/Random.h"

#include <cstdio>
#include <iterator>
#include <utility>

namespace {
constexpr int32_t ShufflePassesMin = 4;
constexpr uint32_t ShufflePassesSpread = 8;

std::list<CardObject> orderedDeck() {
    std::list<CardObject> deck;
    for (int32_t suit = CardObject::Clubs; suit <= CardObject::Spades; ++suit) {
        for (int32_t value = CardObject::Two; value <= CardObject::Ace; ++value) {
            deck.emplace_back(suit, value);
        }
    }
    return deck;
}
} // namespace

Deck::Deck()
    : cards(orderedDeck()) {}

Deck::Deck(const std::list<CardObject>& pile)
    : cards(pile) {}

CardObject Deck::DrawCard() {
    return drawFront();
}

CardObject Deck::drawFront() {
    if (cards.empty()) {
        std::fputs("Error: No cards in Deck!", stdout);
        return CardObject::NO_CARD;
    }
    CardObject card = cards.front();
    cards.pop_front();
    if (stacked > 0) {
        --stacked;
    }
    return card;
}

void Deck::PushCard(const CardObject& card) {
    cards.push_front(card);
    // A card pushed in front of stacked ones is not stacked itself, but it must not let a shuffle
    // reach them: count it with them.
    if (stacked > 0) {
        ++stacked;
    }
}

void Deck::Shuffle() {
    // Stacked cards keep their places in front; only the rest is shuffled.
    std::list<CardObject> rest;
    rest.splice(rest.begin(), cards, std::next(cards.begin(), static_cast<std::ptrdiff_t>(stacked)),
                cards.end());
    std::vector<CardObject> a(rest.begin(), rest.end());
    const uint32_t n = static_cast<uint32_t>(a.size());
    const int32_t passes =
        static_cast<int32_t>(casino::arc4random_uniform(ShufflePassesSpread)) + ShufflePassesMin;
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (uint32_t j = 0; j < n; ++j) {
            const uint32_t k = j + casino::arc4random_uniform(n - j);
            std::swap(a[j], a[k]);
        }
    }
    cards.insert(cards.end(), a.begin(), a.end());
}

void Deck::Sort() {
    cards.sort([](const CardObject& a, const CardObject& b) {
        if (a.getValue() != b.getValue()) {
            return a.getValue() < b.getValue();
        }
        return a.getSuite() < b.getSuite();
    });
    stacked = 0;
}

void Deck::Stack(const std::vector<CardObject>& fixed) {
    std::list<CardObject> front;
    for (const CardObject& card : fixed) {
        // Take the card from behind the stacked ones so those keep their places.
        auto from = std::next(cards.begin(), static_cast<std::ptrdiff_t>(stacked));
        for (; from != cards.end(); ++from) {
            if (from->sameCard(card)) {
                break;
            }
        }
        if (from != cards.end()) {
            cards.erase(from);
        }
        CardObject closed = card;
        closed.setCardOpen(false);
        front.push_back(closed);
    }
    // After the cards stacked before: the fixed cards come off in the order they were given.
    const auto after = std::next(cards.begin(), static_cast<std::ptrdiff_t>(stacked));
    stacked += front.size();
    cards.splice(after, front);
}

std::vector<CardObject> Deck::stackedCards() const {
    return {cards.begin(), std::next(cards.begin(), static_cast<std::ptrdiff_t>(stacked))};
}

void Deck::fill(int32_t decks) {
    const std::list<CardObject> deck = orderedDeck();
    cards.clear();
    stacked = 0;
    for (int32_t i = 0; i < decks; ++i) {
        cards.insert(cards.end(), deck.begin(), deck.end());
    }
}
