#pragma once
// The pure blackjack rules: the dealer's drawing rule, the comparison of a hand with the
// dealer's, and what each outcome hands back.

#include "Classes/Cards/Rules/Credit.h"
#include "Classes/Cards/Rules/Deck.h"
#include "Classes/Cards/Rules/Hand.h"

#include <cstdint>
#include <string>

namespace BlackjackRules {

enum class Comparison : int32_t { Wins = 0, Loses = 1, Push = 2 };

// Judged on the dealer's open cards. With soft17 the dealer draws to a soft 17 and stands on a
// soft 18 and on any hard 17; without it the dealer stands on every 17.
bool dealerShouldHit(const Hand& dealer, bool soft17);
// The dealer's drawing in one go: open cards off the shoe while the rule asks for one. Answers
// how many were drawn. Marking the hand finished is the caller's choice.
int32_t drawToStand(Hand& dealer, Deck& shoe, bool soft17);

// The points a hand shows for its open cards: "17", or "7/17" for a soft hand.
std::string pointsText(const Hand& hand);

// A player hand against the dealer's. A bust (or emptied) player hand always loses, also against
// a dealer who went bust. Two blackjacks push, unless the player also holds insurance.
Comparison compare(const Hand& player, Credit playerInsurance, const Hand& dealer);

// The winnings of a stake that beat the dealer: 3:2 (integer halving) for a blackjack, else 1:1.
Credit winnings(Credit stake, bool blackjack);
// The half of the stake a surrender returns, rounded down.
Credit surrenderReturn(Credit stake);
// The insurance that a stake buys: half of it, rounded down. It pays 1:1.
Credit insuranceFor(Credit stake);

// The most a stake can bring back in a round: split, both hands doubled and won.
int64_t largestReturn(int64_t stake);
// Whether a stake of that size is still accepted on the hand.
bool stakeFits(int64_t stake);

} // namespace BlackjackRules
