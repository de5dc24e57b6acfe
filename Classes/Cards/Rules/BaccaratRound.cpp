/*
 * Moves a table between two states, betting and a running round, and refuses whatever does not
 * belong to the current one. A successful deal fixes the whole coup at once, its result included,
 * and settle later turns that stored result into amounts and reopens betting. The stake is
 * reported as a negative change at the deal, so the credit from settle has to contain returned
 * stakes as well as winnings.
 */
#include "Classes/Cards/Rules/BaccaratRound.h"

#include <numeric>

using BaccaratRules::AreaCount;

namespace {
bool isArea(BaccaratRules::BaccaratBetType area) {
    return area >= 0 && static_cast<size_t>(area) < AreaCount;
}
} // namespace

RoundAnswer BaccaratRound::placeChip(BaccaratRules::BaccaratBetType area, Credit value) {
    if (roundRunning || !isArea(area) || value <= 0) {
        return RoundAnswer::Refused;
    }
    BaccaratRules::Stakes grown = stakes;
    // Summed in 64 bits and tried on a copy, so a refused chip leaves the stakes as they were.
    const int64_t total = int64_t{grown[area]} + value;
    if (!fitsCredit(total)) {
        return RoundAnswer::TooLarge;
    }
    grown[area] = static_cast<Credit>(total);
    const int64_t all = int64_t{grown[0]} + grown[1] + grown[2];
    if (!fitsCredit(all) || !BaccaratRules::stakesFit(grown)) {
        return RoundAnswer::TooLarge;
    }
    stakes = grown;
    return RoundAnswer::Done;
}

RoundAnswer BaccaratRound::takeChip(BaccaratRules::BaccaratBetType area, Credit value) {
    if (roundRunning || !isArea(area) || value <= 0 || value > stakes[area]) {
        return RoundAnswer::Refused;
    }
    stakes[area] -= value;
    return RoundAnswer::Done;
}

RoundAnswer BaccaratRound::clear() {
    if (roundRunning) {
        return RoundAnswer::Refused;
    }
    stakes = {};
    return RoundAnswer::Done;
}

RoundAnswer BaccaratRound::rebet() {
    if (roundRunning) {
        return RoundAnswer::Refused;
    }
    stakes = lastBets;
    return RoundAnswer::Done;
}

RoundStep BaccaratRound::deal(uint64_t balance) {
    if (roundRunning) {
        return {};
    }
    // A deal, even a refused one, records the stakes for "rebet".
    lastBets = stakes;
    // The sum stays within Credit because placeChip has already checked the total of the three
    // areas, and rebet only restores stakes recorded here.
    const Credit stake = std::accumulate(stakes.begin(), stakes.end(), Credit{0});
    if (stake == 0) {
        return {RoundAnswer::NoBet, 0};
    }
    if (static_cast<uint64_t>(stake) > balance) {
        return {RoundAnswer::NotEnough, 0};
    }
    if (!shoe || !shoe->CanPlay()) {
        shoe = std::make_unique<BaccaratDeck>(ShoeDecks);
    }
    // Runs after the shoe check, so the cards land on the shoe that deals this coup.
    if (!pendingStack.empty()) {
        shoe->Stack(pendingStack);
        pendingStack.clear();
    }
    roundRunning = true;
    coup = BaccaratRules::play(*shoe);
    history.push_front(coup.result);
    return {RoundAnswer::Done, -stake};
}

std::optional<BaccaratRound::Settlement> BaccaratRound::settle() {
    if (!roundRunning) {
        return std::nullopt;
    }
    Settlement settlement;
    // Fills only the inherited amounts; the result is added separately.
    static_cast<BaccaratRules::Settlement&>(settlement) = BaccaratRules::settle(stakes, coup.result);
    settlement.result = coup.result;
    stakes = {};
    roundRunning = false;
    return settlement;
}

void BaccaratRound::stackCards(const std::vector<CardObject>& cards) {
    // The shoe is only built or replaced at the deal, so the cards wait until then.
    pendingStack.insert(pendingStack.end(), cards.begin(), cards.end());
}
