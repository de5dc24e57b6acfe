#pragma once
// One casino war table's round as rules: a main stake and a tie side bet, a six-deck shoe, one
// card each, and on a tie the choice between surrender and war. The table scene calls these and
// animates what they answer; the balance stays the caller's. Chips join or leave the areas only
// while no round is running; the war stake is placed by the war alone.

#include "Classes/Cards/Rules/CasinowarDeck.h"
#include "Classes/Cards/Rules/CasinowarRules.h"
#include "Classes/Cards/Rules/RoundStep.h"

#include <list>
#include <memory>
#include <optional>
#include <vector>

class CasinowarRound {
public:
    enum class Phase {
        Betting,
        // The first tie: the tie bet is paid, the player chooses surrender or war.
        WaitingForChoice,
        // The round is decided and waits for its settlement.
        Decided
    };

    struct Settlement : CasinowarRules::Settlement {
        CasinowarRules::CasinowarResultType result = CasinowarRules::DealerWins;
        // Everything the round paid as winnings, the tie bet's included, for the statistics.
        Credit roundWinnings = 0;
    };

    // Main or tie area; chips cannot be dropped on the war area.
    RoundAnswer placeChip(CasinowarRules::CasinowarBetType area, Credit value);
    RoundAnswer takeChip(CasinowarRules::CasinowarBetType area, Credit value);
    RoundAnswer clear();
    RoundAnswer rebet();
    // Takes the stakes and deals one card to the dealer, then one to the player. On a tie the tie
    // bet is paid at once: see getTieCredit.
    RoundStep deal(uint64_t balance);
    // After a tie: half the main stake comes back at the settlement.
    RoundAnswer surrender();
    // After a tie: stakes the main stake again and deals the war.
    RoundStep war(uint64_t balance);
    std::optional<Settlement> settle();

    // The next cards off the shoe; a shoe that is replaced hands them to the new one.
    void stackCards(const std::vector<CardObject>& cards);

    Phase getPhase() const { return phase; }
    bool isRoundRunning() const { return phase != Phase::Betting; }
    bool isAtWar() const { return atWar; }
    Credit getStake(CasinowarRules::CasinowarBetType area) const;
    Credit getLastBet(CasinowarRules::CasinowarBetType area) const;
    // Handed back at once by the first tie of this round: the tie stake with its winnings.
    Credit getTieCredit() const { return tieCredit; }
    const std::vector<CardObject>& getPlayerCards() const { return player; }
    const std::vector<CardObject>& getDealerCards() const { return dealer; }
    // Results, newest first.
    const std::list<CasinowarRules::CasinowarResultType>& getHistory() const { return history; }
    // Null until the first deal.
    const CasinowarDeck* getShoe() const { return shoe.get(); }

private:
    void playRound();
    void decide(CasinowarRules::CasinowarResultType outcome);
    CardObject draw(bool open);

    std::unique_ptr<CasinowarDeck> shoe;
    std::vector<CardObject> pendingStack;
    Credit mainStake = 0;
    Credit tieStake = 0;
    Credit warStake = 0;
    Credit lastMain = 0;
    Credit lastTie = 0;
    Credit tieCredit = 0;
    Credit roundWinnings = 0;
    std::vector<CardObject> player;
    std::vector<CardObject> dealer;
    std::list<CasinowarRules::CasinowarResultType> history;
    CasinowarRules::CasinowarResultType decided = CasinowarRules::DealerWins;
    Phase phase = Phase::Betting;
    bool atWar = false;
};
