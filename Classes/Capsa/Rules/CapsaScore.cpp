/*
 * Scores a finished room in points and converts them to coins. payBomb and addFinalScores both add
 * to the same SeatScores, and settledCoins then reads that total against the stake. resultOrder is
 * the shared ranking: it decides which empty hand takes the penalties and who is paid first from
 * the losers' coins. Sums run in 64 bits, and clamp32 narrows each stored score so that extreme
 * values stop at the limit instead of wrapping.
 */
#include "Classes/Capsa/Rules/CapsaScore.h"

#include "Classes/Capsa/Rules/Big2PokerModel.h"
#include "Classes/Capsa/Rules/CapsaRoom.h"
#include "Classes/Capsa/Rules/CardNumber.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace capsa {

namespace {

int32_t clamp32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

// The tests run from the largest count down, so each needs only a lower bound: 11 cards fail the
// test for 12 and stop at the 10 to 11 rate.
int32_t pointsPerCard(size_t cardsLeft, const CapsaRulePoints& rules) {
    if (cardsLeft >= 13) {
        return rules[RULE_THIRTEEN_LEFT];
    }
    if (cardsLeft >= 12) {
        return rules[RULE_TWELVE_LEFT];
    }
    if (cardsLeft >= 10) {
        return rules[RULE_TEN_TO_ELEVEN_LEFT];
    }
    if (cardsLeft >= 7) {
        return rules[RULE_SEVEN_TO_NINE_LEFT];
    }
    return rules[RULE_ONE_TO_SIX_LEFT];
}

int64_t cardsLeftPenalty(std::span<const int32_t> cardsLeft, const CapsaRulePoints& rules) {
    // With the default rules, three cards of which one is a 2 cost 3 * 1 + 10, so the penalty is
    // -13. The size is made signed before it is negated, as an unsigned one would wrap.
    int64_t penalty = -static_cast<int64_t>(cardsLeft.size()) * pointsPerCard(cardsLeft.size(), rules);
    for (int32_t number : cardsLeft) {
        if (cardWeight(number) == WeightOfTwo) {
            penalty -= rules[RULE_BIG_TWO_LEFT];
        }
    }
    const int32_t category = Big2PokerModel::getHigherCardPairFromArray(cardsLeft);
    if (category == CARD_PAIR_FOUR_OF_A_KIND) {
        penalty -= rules[RULE_FOUR_OF_A_KIND_LEFT];
    } else if (category == CARD_PAIR_STRAIGHT_FLUSH) {
        penalty -= rules[RULE_STRAIGHT_FLUSH_LEFT];
    }
    return penalty;
}

std::vector<size_t> resultOrder(const CapsaRoom& room) {
    std::vector<size_t> order;
    for (size_t seat = 0; seat < room.seatsInPlay(); ++seat) {
        order.push_back(seat);
    }
    // This sort is not stable, and replacing it with a stable one would change how ties rank. Hand
    // sizes 5, 5, 3 swap seats 0 and 2 and give the order 2, 1, 0, with seat 1 ahead of seat 0.
    // Writing first + 1 keeps an empty order from wrapping below zero.
    for (size_t first = 0; first + 1 < order.size(); ++first) {
        for (size_t later = first + 1; later < order.size(); ++later) {
            if (room.cards[order[later]].size() < room.cards[order[first]].size()) {
                std::swap(order[first], order[later]);
            }
        }
    }
    return order;
}

void payBomb(const CapsaRoom& room, size_t bomberSeat, int32_t points, SeatScores& scores) {
    if (bomberSeat >= scores.size()) {
        return;
    }
    for (size_t seat = 0; seat < scores.size(); ++seat) {
        if (seat != bomberSeat && !room.players_stored[seat].empty()) {
            scores[seat] = clamp32(int64_t{scores[seat]} - points);
            scores[bomberSeat] = clamp32(int64_t{scores[bomberSeat]} + points);
        }
    }
}

void addFinalScores(const CapsaRoom& room, SeatScores& scores) {
    int64_t total = 0;
    const std::vector<size_t> order = resultOrder(room);
    for (size_t seat : order) {
        const int64_t penalty =
            room.cards[seat].empty() ? 0 : cardsLeftPenalty(room.cards[seat], room.gamerule);
        scores[seat] = clamp32(scores[seat] + penalty);
        total += penalty;
    }
    // The total is zero or negative, so subtracting it raises the score: penalties of -3, -13 and
    // -20 give the winner 36. The break keeps a second empty hand from being paid as well; if no
    // hand is empty, nobody gains.
    for (size_t seat : order) {
        if (room.cards[seat].empty()) {
            scores[seat] = clamp32(scores[seat] - total);
            break;
        }
    }
}

int32_t coinChange(int32_t score, uint32_t stakeUnit) {
    return clamp32(int64_t{score} * int64_t{stakeUnit});
}

SeatCoins settledCoins(const CapsaRoom& room, const SeatScores& scores) {
    SeatCoins changes{};
    int64_t pot = 0;
    for (size_t seat = 0; seat < scores.size(); ++seat) {
        // A signed 32-bit score times an unsigned 32-bit stake fits in 64 bits, and so does its
        // negation below.
        const int64_t claim = int64_t{scores[seat]} * int64_t{room.deposite};
        if (claim >= 0) {
            continue;
        }
        int64_t paid = -claim;
        const CapsaPlayer& card = room.m_seatPlayers[seat];
        if (!room.players_stored[seat].empty() && card.m_name == room.players_stored[seat]) {
            // At stake 100, a score of -10 claims 1000, but a matching card that shows 600 coins
            // limits the payment to 600. Negative gold counts as 0.
            paid = std::min<int64_t>(paid, std::max<int32_t>(card.m_gold, 0));
        }
        changes[seat] = -paid;
        pot += paid;
    }
    // Seats beyond those in play are appended, because payBomb can move the score of any of the
    // four seats.
    std::vector<size_t> gainers = resultOrder(room);
    for (size_t seat = 0; seat < scores.size(); ++seat) {
        if (std::find(gainers.begin(), gainers.end(), seat) == gainers.end()) {
            gainers.push_back(seat);
        }
    }
    for (size_t seat : gainers) {
        const int64_t claim = int64_t{scores[seat]} * int64_t{room.deposite};
        if (claim <= 0) {
            continue;
        }
        changes[seat] = std::min(claim, pot);
        pot -= changes[seat];
    }
    return changes;
}

} // namespace capsa
