/*
 * Runs a round as a state machine around one index, current, which is -1 while betting, then walks
 * the seat's hands and ends on the dealer. The act method checks an action against possibleActions
 * and performs it; nextHand and enterState then call each other until a player decision is needed
 * or finished is set. Chips leave a hand either during the round, through clearHand, or at the end
 * in settle, and the won and lost totals collect both. After settle, newRound has to run before
 * chips can be placed again.
 */
#include "Classes/Cards/Rules/BlackjackRound.h"

#include <algorithm>

namespace {
// Index of the dealer's hole card.
constexpr size_t HoleCard = 1;
// A seat splits once: it then holds two hands.
constexpr size_t MaxHands = 2;

bool covers(uint64_t balance, int64_t amount) {
    // A negative amount compares as a huge unsigned one and is never covered.
    return balance >= static_cast<uint64_t>(amount);
}
} // namespace

BlackjackRound::BlackjackRound(bool soft17Setting)
    : soft17(soft17Setting) {
    // The shoe pointer is still null here, so this first call also builds the shoe that every
    // other method dereferences.
    newRound();
}

// The last stake is deliberately left out of the reset, because Rebet offers it in the next round.
void BlackjackRound::newRound() {
    hands.assign(1, SeatHand{});
    dealer = Hand{};
    won = 0;
    lost = 0;
    current = -1;
    state = Betting;
    finished = false;
    settled = false;
    if (!shoe || !shoe->CanPlay()) {
        // The stacked cards must be read before the old shoe is replaced, and stacked again only
        // after the shuffle, so that they keep their place at the front.
        std::vector<CardObject> fixed = shoe ? shoe->stackedCards() : std::vector<CardObject>{};
        shoe = std::make_unique<Shoe>(ShoeDecks);
        shoe->Shuffle();
        shoe->Stack(fixed);
    }
}

void BlackjackRound::stackCards(const std::vector<CardObject>& cards) {
    shoe->Stack(cards);
}

BlackjackRound::Answer BlackjackRound::addChip(Credit value, uint64_t balance) {
    if (state != Betting || current >= 0 || value <= 0) {
        return Answer::Refused;
    }
    // The sum is formed in 64 bits so that it cannot overflow Credit before stakeFits has judged
    // it.
    const int64_t total = int64_t{hands.front().bet} + value;
    if (!BlackjackRules::stakeFits(total)) {
        return Answer::TooLarge;
    }
    // Chips on the hand are not taken from the balance until the deal, so the balance has to cover
    // all of them: with 50 lying there, a chip of 25 needs a balance of 75.
    if (!covers(balance, total)) {
        return Answer::NotEnough;
    }
    hands.front().bet = static_cast<Credit>(total);
    return Answer::Done;
}

BlackjackRound::Answer BlackjackRound::takeChip(Credit value) {
    SeatHand& seatHand = hands.front();
    // A value above the bet is refused, so the bet never drops below zero.
    if (state != Betting || current >= 0 || value <= 0 || value > seatHand.bet) {
        return Answer::Refused;
    }
    seatHand.bet -= value;
    return Answer::Done;
}

std::vector<BlackJackActions> BlackjackRound::possibleActions() const {
    if (finished) {
        return {};
    }
    // Index hands.size() stands for the dealer, so with one hand the valid turns are 0 for the
    // seat and 1 for the dealer.
    if (current < 0 || current >= static_cast<int32_t>(hands.size() + 1)) {
        if (state != Betting) {
            return {};
        }
        std::vector<BlackJackActions> actions{Deal};
        if (lastBet > 0) {
            actions.push_back(Rebet);
        }
        return actions;
    }
    if (!onPlayerHand()) {
        return {};
    }
    const SeatHand& seatHand = hands.at(static_cast<size_t>(current));
    if (state == InsuranceRound) {
        // A blackjack can only take even money or stand here; ordinary insurance is for the other
        // hands.
        if (seatHand.hand.GetStatus() == Hand::BlackJack) {
            return {EvenMoney, Stand};
        }
        return {Pass, Insurance, Surrender};
    }
    if (state != PlayerTurns) {
        return {};
    }
    std::vector<BlackJackActions> actions{Stand};
    if (seatHand.hand.CanHit()) {
        actions.push_back(Hit);
    }
    if (seatHand.hand.CanSplit() && canSplitHand(current)) {
        actions.push_back(Split);
    }
    actions.push_back(Double);
    if (seatHand.hand.CanSurrender()) {
        actions.push_back(Surrender);
    }
    return actions;
}

BlackjackRound::Step BlackjackRound::act(BlackJackActions action, uint64_t balance) {
    // Checking against the offered list is what lets the private handlers skip their own state
    // checks: an action that needs a hand is offered only while current points at one.
    const std::vector<BlackJackActions> offered = possibleActions();
    if (std::find(offered.begin(), offered.end(), action) == offered.end()) {
        return {};
    }
    switch (action) {
    case Deal:
        return deal(balance);
    case Rebet:
        // This replaces the chips on the hand instead of adding to them, and it does not look at
        // the balance; the deal that follows does.
        hands.front().bet = lastBet;
        return {Answer::Done, 0};
    case Stand:
    case Pass:
        nextHand();
        return {Answer::Done, 0};
    case Hit:
        currentHand().hand.Hit(drawOpen());
        // Only a hit goes through this check. A bust or a 21 moves the turn on, while a live hand
        // stays current and may act again.
        checkAndPay();
        return {Answer::Done, 0};
    case Insurance:
        return insureHand(balance);
    case EvenMoney:
        return equalmoneyHand();
    case Surrender:
        return surrenderHand();
    case Double:
        return doubleHand(balance);
    case Split:
        return splitHand(balance);
    }
    return {};
}

BlackjackRound::Step BlackjackRound::deal(uint64_t balance) {
    const Credit stake = hands.front().bet;
    if (stake == 0) {
        return {Answer::NoBet, 0};
    }
    // A refused deal still remembers the stake for "rebet".
    lastBet = stake;
    // The check is repeated here because a rebet reaches the deal without one and the balance may
    // have changed since the chips were placed.
    if (!covers(balance, stake)) {
        return {Answer::NotEnough, 0};
    }
    // Player, dealer, player, dealer; the dealer's second card stays face down.
    for (int pass = 0; pass < 2; ++pass) {
        hands.front().hand.Hit(drawOpen());
        CardObject card = shoe->DrawCard();
        card.setCardOpen(pass == 0);
        dealer.Hit(card);
    }
    // This call can run far ahead: without an ace showing, it peeks and may go through the
    // player's turn and the dealer's play before the step is returned.
    enterState(CardsDealt);
    return {Answer::Done, -stake};
}

void BlackjackRound::enterState(BlackJackGameStates next) {
    state = next;
    switch (next) {
    case CardsDealt:
        // An ace face up offers insurance; the dealer peeks whatever it shows.
        enterState(dealer.FirstOfTwoCardsIsAce() ? InsuranceRound : DealerPeek);
        break;
    case InsuranceRound:
    case PlayerTurns:
        // Starting from -1 lets nextHand choose the first hand, so a hand that is already a
        // blackjack or cleared is skipped by the same rule as later ones.
        current = -1;
        nextHand();
        break;
    case DealerPeek:
        // A dealer blackjack ends the round before any player turn, leaving stakes and insurance
        // on the hands for settle.
        if (dealer.GetStatus() != Hand::BlackJack) {
            enterState(PlayerTurns);
        } else {
            dealer.getCards().at(HoleCard).setCardOpen(true);
            finished = true;
        }
        break;
    case Betting:
        break;
    }
}

void BlackjackRound::nextHand() {
    ++current;
    if (current >= static_cast<int32_t>(hands.size() + 1)) {
        return;
    }
    if (state == InsuranceRound) {
        // Moving past the last hand closes the insurance round. The peek then either finishes the
        // round or restarts the walk for the player's turns.
        if (!onPlayerHand()) {
            enterState(DealerPeek);
        }
        return;
    }
    if (state != PlayerTurns) {
        return;
    }
    if (onPlayerHand()) {
        const SeatHand& seatHand = currentHand();
        // The recursion passes over hands that have nothing to decide and ends at the dealer's
        // index at the latest.
        if (seatHand.cleared || seatHand.hand.GetStatus() != Hand::Live) {
            nextHand();
        }
        return;
    }
    dealerTurn();
}

void BlackjackRound::dealerTurn() {
    // The hole card has to be opened before drawing, because the drawing rule counts open cards
    // only.
    dealer.getCards().at(HoleCard).setCardOpen(true);
    // Against hands that are all bust, or all blackjacks, the dealer draws nothing.
    if (!isAllBust() && !isAllBlackJack()) {
        BlackjackRules::drawToStand(dealer, *shoe, soft17);
    }
    finished = true;
}

CardObject BlackjackRound::drawOpen() {
    CardObject card = shoe->DrawCard();
    card.setCardOpen(true);
    return card;
}

// Cleared hands count too, so after a surrender or even money on the only hand the dealer just
// shows the hole card.
bool BlackjackRound::isAllBust() const {
    return std::all_of(hands.begin(), hands.end(), [](const SeatHand& seatHand) {
        return seatHand.cleared || seatHand.hand.GetStatus() == Hand::Bust;
    });
}

// A cleared hand makes this false, even if its cards are a blackjack, since nothing on it is left
// to compare.
bool BlackjackRound::isAllBlackJack() const {
    return std::all_of(hands.begin(), hands.end(), [](const SeatHand& seatHand) {
        return !seatHand.cleared && seatHand.hand.GetStatus() == Hand::BlackJack;
    });
}

bool BlackjackRound::onPlayerHand() const {
    return current >= 0 && current < static_cast<int32_t>(hands.size());
}

bool BlackjackRound::canSplitHand(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(hands.size()) && hands.size() < MaxHands &&
           hands[static_cast<size_t>(index)].hand.CanSplit();
}

// Callers must add the chips to the won or lost totals first. With the amounts at zero, settle
// cannot count the hand a second time.
void BlackjackRound::clearHand(SeatHand& seatHand) {
    seatHand.bet = 0;
    seatHand.insurance = 0;
    seatHand.payout = 0;
    seatHand.cleared = true;
}

void BlackjackRound::checkAndPay() {
    SeatHand& seatHand = currentHand();
    switch (seatHand.hand.GetStatus()) {
    case Hand::Bust:
        lost += seatHand.bet + seatHand.insurance;
        clearHand(seatHand);
        nextHand();
        break;
    case Hand::BlackJack:
    // The stake stays on the hand here; it is judged in settle once the dealer has played.
    case Hand::TwentyOne:
        nextHand();
        break;
    case Hand::Live:
        break;
    }
}

BlackjackRound::Step BlackjackRound::insureHand(uint64_t balance) {
    SeatHand& seatHand = currentHand();
    const Credit insurance = BlackjackRules::insuranceFor(seatHand.bet);
    // The balance must exceed the insurance, as the table has always asked.
    if (!covers(balance, int64_t{insurance} + 1)) {
        return {Answer::NotEnough, 0};
    }
    // Insurance is kept apart from the bet, so it does not grow with a later double and settle can
    // decide it on its own.
    seatHand.insurance = insurance;
    nextHand();
    return {Answer::Done, -insurance};
}

BlackjackRound::Step BlackjackRound::equalmoneyHand() {
    SeatHand& seatHand = currentHand();
    // Even money pays the blackjack 1:1 at once.
    const Credit amount = seatHand.bet + seatHand.bet;
    won += amount;
    clearHand(seatHand);
    nextHand();
    return {Answer::Done, amount};
}

BlackjackRound::Step BlackjackRound::surrenderHand() {
    SeatHand& seatHand = currentHand();
    // The house takes half the stake (and any insurance); the other half comes back.
    const Credit returned = BlackjackRules::surrenderReturn(seatHand.bet);
    won += returned;
    lost += returned;
    // Clearing has to come before nextHand, so that the walk through the player's turns skips this
    // hand.
    clearHand(seatHand);
    nextHand();
    return {Answer::Done, returned};
}

BlackjackRound::Step BlackjackRound::doubleHand(uint64_t balance) {
    SeatHand& seatHand = currentHand();
    const Credit stake = seatHand.bet;
    if (!covers(balance, stake)) {
        return {Answer::NotEnough, 0};
    }
    seatHand.bet += stake;
    seatHand.hand.Hit(drawOpen());
    // A doubled hand takes one card and no further action; a bust is settled with the rest.
    nextHand();
    return {Answer::Done, -stake};
}

// Turns a pair into two neighbouring hands with equal stakes and draws one card to each. Insurance
// already placed stays with the first hand.
BlackjackRound::Step BlackjackRound::splitHand(uint64_t balance) {
    const size_t index = static_cast<size_t>(current);
    const Credit stake = hands[index].bet;
    if (!covers(balance, stake)) {
        return {Answer::NotEnough, 0};
    }
    SeatHand second;
    {
        Hand& first = hands[index].hand;
        // The aces are looked for while the pair is still whole, and both hands carry the answer.
        const bool aces = first.HasAce(false);
        first.setSplitted(true);
        first.setSplitAces(aces);
        second.hand.setSplitted(true);
        second.hand.setSplitAces(aces);
        second.hand.setCards({first.getCards().back()});
        first.getCards().pop_back();
        second.bet = stake;
    }
    // Inserting may move the hands in memory, so the reference above ends with its block and the
    // hands are reached by index from here on.
    hands.insert(hands.begin() + static_cast<std::ptrdiff_t>(index) + 1, second);
    hands[index].hand.Hit(drawOpen());
    hands[index + 1].hand.Hit(drawOpen());
    // Any other pair leaves current on the first hand, which plays before the second.
    if (hands[index + 1].hand.isSplitted(true)) {
        // Split aces take one card each and no action.
        ++current;
        nextHand();
    }
    return {Answer::Done, -stake};
}

std::optional<BlackjackRound::Settlement> BlackjackRound::settle() {
    // Coins are handed out once per round, so an early or repeated call gets nothing.
    if (!finished || settled) {
        return std::nullopt;
    }
    settled = true;
    Settlement settlement;
    const bool dealerBlackJack = dealer.GetStatus() == Hand::BlackJack;
    int64_t credit = 0;
    for (SeatHand& seatHand : hands) {
        HandSettlement result;
        // With a bet of 100, insurance of 50 and a dealer blackjack against an ordinary hand, the
        // bet is taken and 50 + 50 comes back.
        if (dealerBlackJack) {
            result.insurancePaid = seatHand.insurance;
            seatHand.payout += seatHand.insurance;
        } else {
            result.insuranceTaken = seatHand.insurance;
            lost += seatHand.insurance;
            seatHand.insurance = 0;
        }
        // A cleared hand still holds its cards, so an empty hand is compared in its place;
        // otherwise a surrendered 20 could be reported as a win.
        const Hand judged = seatHand.cleared ? Hand{} : seatHand.hand;
        result.comparison = BlackjackRules::compare(judged, seatHand.insurance, dealer);
        if (!dealerBlackJack && result.comparison == BlackjackRules::Comparison::Wins) {
            result.winnings = BlackjackRules::winnings(seatHand.bet, judged.GetStatus() == Hand::BlackJack);
            seatHand.payout += result.winnings;
        }
        if (result.comparison == BlackjackRules::Comparison::Loses) {
            result.betTaken = seatHand.bet;
            lost += seatHand.bet;
            seatHand.bet = 0;
        }
        // What is left depends on the steps above: a push returns the bet, a loss has already
        // zeroed it, and a blackjack win on 100 returns 100 + 150 = 250.
        result.returned = seatHand.bet + seatHand.insurance + seatHand.payout;
        credit += result.returned;
        seatHand.bet = 0;
        seatHand.insurance = 0;
        seatHand.payout = 0;
        settlement.hands.push_back(result);
    }
    settlement.credit = static_cast<Credit>(credit);
    // Even money and surrender returns are already in this total, so it covers the whole round,
    // while credit holds only what is paid now.
    won += settlement.credit;
    settlement.won = won;
    settlement.lost = lost;
    return settlement;
}
