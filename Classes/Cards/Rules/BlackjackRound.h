#pragma once
// One blackjack table's round as rules: the player's seat against the dealer, dealt from a
// four-deck shoe. The table scene calls these operations at the moments its timed chain
// reaches them and animates what changed; every coin the round takes or hands back is answered
// to the caller, which books it (the rules hold no balance). Between two decisions of the
// player the round runs on by itself: the peek, skipped hands, the dealer's play.
//
// Chips join the hand only while betting; from the deal on, the stake changes only by the
// round's own actions (insurance, double, split) and only through the answers below.

#include "Classes/Cards/Rules/BlackjackRules.h"
#include "Classes/Cards/Rules/Credit.h"
#include "Classes/Cards/Rules/Hand.h"
#include "Classes/Cards/Rules/RoundStep.h"
#include "Classes/Cards/Rules/Shoe.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum BlackJackActions : int32_t {
    Stand = 0,
    Hit = 1,
    Split = 2,
    Surrender = 3,
    Double = 4,
    Insurance = 5,
    Pass = 6,
    Deal = 7,
    EvenMoney = 8,
    Rebet = 9
};

class BlackjackRound {
public:
    enum BlackJackGameStates : int32_t {
        Betting = 0,
        CardsDealt = 1,
        InsuranceRound = 2,
        DealerPeek = 3,
        PlayerTurns = 4
    };

    static constexpr int32_t ShoeDecks = 4;

    using Answer = RoundAnswer;
    // Negative coins for a stake taken (deal, insurance, double, split), positive for coins
    // handed back at once (even money, surrender).
    using Step = RoundStep;

    // One hand of the player's seat with the chips lying on it.
    struct SeatHand {
        Hand hand;
        Credit bet = 0;
        Credit insurance = 0;
        Credit payout = 0;
        // Taken off the table during the round (bust, surrender, even money): its chips are gone
        // and it counts as bust. Its cards are kept for the record.
        bool cleared = false;
    };

    struct HandSettlement {
        BlackjackRules::Comparison comparison = BlackjackRules::Comparison::Push;
        // Paid to an insurance when the dealer holds a blackjack (1:1).
        Credit insurancePaid = 0;
        // An insurance lost because the dealer holds no blackjack.
        Credit insuranceTaken = 0;
        // Paid to a winning stake.
        Credit winnings = 0;
        // A losing stake taken by the house.
        Credit betTaken = 0;
        // Everything left on the hand, handed to the player.
        Credit returned = 0;
    };

    struct Settlement {
        std::vector<HandSettlement> hands;
        // What the settlement hands back now.
        Credit credit = 0;
        // Coins handed back during the whole round, returned stakes included.
        Credit won = 0;
        // Coins lost in the round.
        Credit lost = 0;
    };

    explicit BlackjackRound(bool soft17 = true);

    // Clears the table for the next round, with a fresh shuffled shoe when the old one can no
    // longer play. Stacked cards carry over to a new shoe.
    void newRound();
    void setSoft17(bool value) { soft17 = value; }
    // The given cards come off the shoe next.
    void stackCards(const std::vector<CardObject>& cards);

    // Betting: a chip of that value joins the hand when the balance covers all chips on it.
    Answer addChip(Credit value, uint64_t balance);
    // Betting: a chip of that value is taken back off the hand.
    Answer takeChip(Credit value);
    std::vector<BlackJackActions> possibleActions() const;
    // Any offered action; "deal" and the actions that stake more consult the balance.
    Step act(BlackJackActions action, uint64_t balance);
    // When the round is over: compares every hand with the dealer's and hands back what is left.
    // Answers nothing before that, or a second time.
    std::optional<Settlement> settle();

    BlackJackGameStates getState() const { return state; }
    // No player decision is left: the round waits for its settlement.
    bool isFinished() const { return finished; }
    const std::vector<SeatHand>& getHands() const { return hands; }
    const Hand& getDealer() const { return dealer; }
    // Index of the hand whose turn it is: the player's hands in order, then the dealer's.
    int32_t getCurrent() const { return current; }
    Credit getLastBet() const { return lastBet; }
    Credit getWon() const { return won; }
    Credit getLost() const { return lost; }
    const Shoe& getShoe() const { return *shoe; }
    bool canSplitHand(int32_t index) const;
    // Every player hand is bust (or was taken off the table), or every one is a blackjack.
    bool isAllBust() const;
    bool isAllBlackJack() const;

private:
    Step deal(uint64_t balance);
    void enterState(BlackJackGameStates next);
    void nextHand();
    void dealerTurn();
    CardObject drawOpen();
    bool onPlayerHand() const;
    SeatHand& currentHand() { return hands.at(static_cast<size_t>(current)); }
    void clearHand(SeatHand& seatHand);
    void checkAndPay();
    Step surrenderHand();
    Step equalmoneyHand();
    Step doubleHand(uint64_t balance);
    Step insureHand(uint64_t balance);
    Step splitHand(uint64_t balance);

    std::unique_ptr<Shoe> shoe;
    std::vector<SeatHand> hands;
    Hand dealer;
    BlackJackGameStates state = Betting;
    int32_t current = -1;
    Credit lastBet = 0;
    Credit won = 0;
    Credit lost = 0;
    bool soft17 = true;
    bool finished = false;
    bool settled = false;
};
