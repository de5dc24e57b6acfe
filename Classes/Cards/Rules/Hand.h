#pragma once
// One blackjack hand: its cards, soft and hard totals, status, and the tests asked before
// offering hit, split and surrender.

#include "Classes/Cards/Rules/CardObject.h"

#include <cstdint>
#include <vector>

class Hand {
public:
    enum Status : int32_t { BlackJack = 0, Bust = 1, TwentyOne = 2, Live = 3 };

    void Hit(const CardObject& card) { cards.push_back(card); }
    void setCards(const std::vector<CardObject>& newCards) { cards = newCards; }
    const std::vector<CardObject>& getCards() const { return cards; }
    std::vector<CardObject>& getCards() { return cards; }

    // [hard] or [hard, soft]; the soft total is never above 21. Only an open ace makes a hand soft.
    std::vector<int32_t> getTotal(bool includeClosed) const;
    // An empty hand counts as bust.
    Status GetStatus() const;
    bool CanHit() const;
    // Two cards of equal rank: a ten and a king do not split.
    bool CanSplit() const;
    bool CanSurrender() const;
    bool FirstOfTwoCardsIsAce() const;
    bool HasAce(bool includeClosed) const;
    bool HasTwoAces() const;
    bool isSplitted(bool aces) const;

    void setFinished(bool value) { finished = value; }
    void setSplitted(bool value) { splitted = value; }
    void setSplitAces(bool value) { splitAces = value; }

private:
    std::vector<CardObject> cards;
    // The dealer is done drawing: a soft total is then reported by its high value alone.
    bool finished = false;
    bool splitAces = false;
    bool splitted = false;
};
