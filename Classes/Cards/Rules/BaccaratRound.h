#pragma once
// One baccarat table's round as rules: stakes on the three areas, an eight-deck shoe, the coup
// and its settlement. The table scene calls these and animates what they answer; the balance
// stays the caller's. Chips join or leave the areas only while no round is running.

#include "Classes/Cards/Rules/BaccaratDeck.h"
#include "Classes/Cards/Rules/BaccaratRules.h"
#include "Classes/Cards/Rules/RoundStep.h"

#include <list>
#include <memory>
#include <optional>

class BaccaratRound {
public:
    static constexpr int32_t ShoeDecks = 8;

    struct Settlement : BaccaratRules::Settlement {
        BaccaratRules::BaccaratBetType result = BaccaratRules::Tie;
    };

    // A chip of that value joins the area's stack.
    RoundAnswer placeChip(BaccaratRules::BaccaratBetType area, Credit value);
    // A chip of that value leaves the area's stack.
    RoundAnswer takeChip(BaccaratRules::BaccaratBetType area, Credit value);
    // Every stack leaves the table; nothing was debited, so nothing is refunded.
    RoundAnswer clear();
    // The stakes of the last deal, in place of those on the table.
    RoundAnswer rebet();
    // Takes the stakes and deals the coup (with a new shoe when the old one cannot play).
    RoundStep deal(uint64_t balance);
    // Settles the coup that was dealt: every area is paid, returned or lost, and leaves.
    std::optional<Settlement> settle();

    // The next cards off the shoe; a shoe that is replaced hands them to the new one.
    void stackCards(const std::vector<CardObject>& cards);

    const BaccaratRules::Stakes& getStakes() const { return stakes; }
    const BaccaratRules::Stakes& getLastBets() const { return lastBets; }
    const BaccaratRules::Coup& getCoup() const { return coup; }
    // Results, newest first.
    const std::list<BaccaratRules::BaccaratBetType>& getHistory() const { return history; }
    bool isRoundRunning() const { return roundRunning; }
    // Null until the first deal.
    const BaccaratDeck* getShoe() const { return shoe.get(); }

private:
    std::unique_ptr<BaccaratDeck> shoe;
    std::vector<CardObject> pendingStack;
    BaccaratRules::Stakes stakes{};
    BaccaratRules::Stakes lastBets{};
    BaccaratRules::Coup coup;
    std::list<BaccaratRules::BaccaratBetType> history;
    bool roundRunning = false;
};
