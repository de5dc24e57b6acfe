#pragma once
// The baccarat shoe: up to eight decks, shuffled when filled and once more when half of it is
// dealt.

#include "Classes/Cards/Rules/Deck.h"

class BaccaratDeck : public Deck {
public:
    static constexpr int32_t MaxDecks = 8;
    // A coup takes at most six cards.
    static constexpr size_t CardsForARound = 6;

    explicit BaccaratDeck(int32_t decks);

    // 1 to MaxDecks: refills the pile with that many decks and shuffles it; any other count is
    // refused. The mid-shoe reshuffle stays done once done.
    void setDecksNumber(int32_t n);
    int32_t getDecksNumber() const { return decks; }
    bool isReshuffled() const { return reshuffled; }
    bool CanPlay() const;
    CardObject DrawCard() override;

private:
    int32_t decks = MaxDecks;
    bool reshuffled = false;
};
