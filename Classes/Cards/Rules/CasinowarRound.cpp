/*
 * Runs a round through three phases. Stakes change only while betting; deal draws a card each, and
 * playRound either decides or leaves the player to surrender or go to war. settle pays a decided
 * round and reopens betting, so it must run before the next chips. A player operation called out
 * of phase changes nothing and answers Refused.
 */
#include "Classes/Cards/Rules/CasinowarRound.h"

using namespace CasinowarRules;

namespace {
// The war deals three cards face down and one face up to each side.
constexpr int WarCardsDown = 3;
} // namespace

RoundAnswer CasinowarRound::placeChip(CasinowarBetType area, Credit value) {
    if (phase != Phase::Betting || value <= 0 || (area != Main && area != TieBet)) {
        return RoundAnswer::Refused;
    }
    // Summed in 64 bits, because two valid credits can overflow 32 bits before the limit is
    // tested.
    const int64_t grown = int64_t{getStake(area)} + value;
    if (!fitsCredit(grown)) {
        return RoundAnswer::TooLarge;
    }
    const Credit main = area == Main ? static_cast<Credit>(grown) : mainStake;
    const Credit tie = area == TieBet ? static_cast<Credit>(grown) : tieStake;
    // Both stakes are tested as they would stand, and stored only if they pass. A tie stake of
    // 200,000,000 could bring back 2,200,000,000, above the 2,147,483,647 a credit holds, so it is
    // TooLarge.
    if (!stakesFit(main, tie)) {
        return RoundAnswer::TooLarge;
    }
    mainStake = main;
    tieStake = tie;
    return RoundAnswer::Done;
}

RoundAnswer CasinowarRound::takeChip(CasinowarBetType area, Credit value) {
    if (phase != Phase::Betting || value <= 0 || (area != Main && area != TieBet) || value > getStake(area)) {
        return RoundAnswer::Refused;
    }
    (area == Main ? mainStake : tieStake) -= value;
    return RoundAnswer::Done;
}

RoundAnswer CasinowarRound::clear() {
    if (phase != Phase::Betting) {
        return RoundAnswer::Refused;
    }
    mainStake = 0;
    tieStake = 0;
    return RoundAnswer::Done;
}

RoundAnswer CasinowarRound::rebet() {
    if (phase != Phase::Betting) {
        return RoundAnswer::Refused;
    }
    mainStake = lastMain;
    tieStake = lastTie;
    return RoundAnswer::Done;
}

RoundStep CasinowarRound::deal(uint64_t balance) {
    if (phase != Phase::Betting) {
        return {};
    }
    // Stored ahead of the stake and balance checks, so a deal they turn down also replaces what
    // rebet restores.
    lastMain = mainStake;
    lastTie = tieStake;
    // Cannot overflow: stakesFit has already checked the sum of the two stakes.
    const Credit stake = mainStake + tieStake;
    // A tie bet alone cannot be dealt.
    if (stake == 0 || mainStake == 0) {
        return {RoundAnswer::NoBet, 0};
    }
    if (static_cast<uint64_t>(stake) > balance) {
        return {RoundAnswer::NotEnough, 0};
    }
    if (!shoe || !shoe->CanPlay()) {
        shoe = std::make_unique<CasinowarDeck>();
    }
    if (!pendingStack.empty()) {
        shoe->Stack(pendingStack);
        pendingStack.clear();
    }
    // Cleared here and not in settle, so the finished round's hands, tie credit and war flag stay
    // readable until the next deal.
    roundWinnings = 0;
    tieCredit = 0;
    warStake = 0;
    atWar = false;
    player.clear();
    dealer.clear();
    phase = Phase::WaitingForChoice;
    dealer.push_back(draw(true));
    player.push_back(draw(true));
    playRound();
    // Carries the stakes alone. A tie bet won on this deal is not netted in; the caller reads it
    // from getTieCredit.
    return {RoundAnswer::Done, -stake};
}

void CasinowarRound::playRound() {
    const int32_t mine = points(player);
    const int32_t theirs = points(dealer);
    if (mine != theirs || atWar) {
        decide(CasinowarRules::result(mine, theirs));
        return;
    }
    // The first tie pays the tie bet at once; the table then waits for the player's choice.
    if (tieStake > 0) {
        // A tie stake of 50 wins 500 and hands back 550. Zeroing the stake afterwards keeps settle
        // from listing it as lost.
        const Credit won = tieWinnings(tieStake);
        roundWinnings += won;
        tieCredit = won + tieStake;
        tieStake = 0;
    }
    phase = Phase::WaitingForChoice;
}

void CasinowarRound::decide(CasinowarResultType outcome) {
    decided = outcome;
    history.push_front(outcome);
    phase = Phase::Decided;
}

RoundAnswer CasinowarRound::surrender() {
    if (phase != Phase::WaitingForChoice || atWar) {
        return RoundAnswer::Refused;
    }
    // The main stake stays on the table here; settle does the halving from the recorded outcome.
    decide(Surrendered);
    return RoundAnswer::Done;
}

RoundStep CasinowarRound::war(uint64_t balance) {
    if (phase != Phase::WaitingForChoice || atWar) {
        return {};
    }
    if (static_cast<uint64_t>(mainStake) > balance) {
        return {RoundAnswer::NotEnough, 0};
    }
    warStake = mainStake;
    // Must be set before playRound, which would otherwise take a second tie for the first and wait
    // for a choice again.
    atWar = true;
    for (std::vector<CardObject>* hand : {&dealer, &player}) {
        for (int i = 0; i < WarCardsDown; ++i) {
            hand->push_back(draw(false));
        }
        // The open card has to come last, since points reads only the last card of a hand.
        hand->push_back(draw(true));
    }
    playRound();
    return {RoundAnswer::Done, -warStake};
}

std::optional<CasinowarRound::Settlement> CasinowarRound::settle() {
    if (phase != Phase::Decided) {
        return std::nullopt;
    }
    Settlement settlement;
    // Fills only the base part of the settlement; the result and the round's total are added
    // below.
    static_cast<CasinowarRules::Settlement&>(settlement) =
        CasinowarRules::settle(mainStake, warStake, tieStake, decided);
    settlement.result = decided;
    // The total already holds the tie bet's winnings. With main 100 and tie 10, a tie followed by
    // a tie at war gives 100 + 200 = 300.
    roundWinnings += settlement.winnings;
    settlement.roundWinnings = roundWinnings;
    mainStake = 0;
    tieStake = 0;
    warStake = 0;
    phase = Phase::Betting;
    return settlement;
}

void CasinowarRound::stackCards(const std::vector<CardObject>& cards) {
    // The shoe is only built or replaced at the deal, so the cards wait until then.
    pendingStack.insert(pendingStack.end(), cards.begin(), cards.end());
}

Credit CasinowarRound::getStake(CasinowarBetType area) const {
    switch (area) {
    case Main:
        return mainStake;
    case War:
        return warStake;
    case TieBet:
        return tieStake;
    }
    return 0;
}

Credit CasinowarRound::getLastBet(CasinowarBetType area) const {
    return area == Main ? lastMain : area == TieBet ? lastTie : 0;
}

CardObject CasinowarRound::draw(bool open) {
    // Needs a shoe, which deal guarantees before the first draw of a round.
    CardObject card = shoe->DrawCard();
    card.setCardOpen(open);
    return card;
}
