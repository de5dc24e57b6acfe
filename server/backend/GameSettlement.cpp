#include "server/backend/GameSettlement.h"

#include "Classes/Capsa/Rules/CapsaRoom.h"
#include "Classes/Capsa/Rules/CapsaScore.h"

#include <algorithm>

namespace backend {

namespace {

constexpr size_t HandSize = 13;
// Thirteen cards hold at most three bombs (four of a kind or straight flush).
constexpr int64_t BombsPerHand = 3;
// However quick its players, a turn takes a second.
constexpr std::chrono::seconds ShortestTurn{1};

// The most one hand can cost when the game ends: each card at its rate, the extra for every 2,
// and the extra for a hand of exactly four of a kind or exactly a straight flush.
int64_t largestHandPenalty(const CapsaRulePoints& rules) {
    int64_t largest = 0;
    for (size_t left = 1; left <= HandSize; ++left) {
        int64_t penalty = static_cast<int64_t>(left) * capsa::pointsPerCard(left, rules) +
                          static_cast<int64_t>(std::min<size_t>(left, 4)) * rules[RULE_BIG_TWO_LEFT];
        if (left == 4) {
            penalty += rules[RULE_FOUR_OF_A_KIND_LEFT];
        } else if (left == 5) {
            penalty += rules[RULE_STRAIGHT_FLUSH_LEFT];
        }
        largest = std::max(largest, penalty);
    }
    return largest;
}

} // namespace

std::optional<GameTerms> termsOf(const rooms::SeenGame& game) {
    CapsaRoom room;
    if (!room.fromMap(game.terms)) {
        return std::nullopt;
    }
    GameTerms terms;
    // A seat counts only when the service also saw its player in the room: a name a client wrote
    // into the record without that user at the table plays no part.
    for (const std::string& stored : room.players_stored) {
        if (!stored.empty() &&
            std::find(game.members.begin(), game.members.end(), stored) != game.members.end() &&
            std::find(terms.players.begin(), terms.players.end(), stored) == terms.players.end()) {
            terms.players.push_back(stored);
        }
    }
    terms.betsCoins = room.betusingcoins;
    terms.deposit = room.deposite;
    // The stake comes from the room record, which the clients write: only one that the game offers
    // is believed.
    if (terms.betsCoins && std::find(CapsaCityDeposits.begin(), CapsaCityDeposits.end(),
                                     static_cast<int64_t>(terms.deposit)) == CapsaCityDeposits.end()) {
        return std::nullopt;
    }
    // The rule points a room may carry go no higher than the defaults; a record holding more (or
    // less than nothing) is scored as if at the limit.
    CapsaRulePoints rules{};
    for (size_t k = 0; k < rules.size(); ++k) {
        rules[k] = std::clamp(room.gamerule[k], 0, CapsaDefaultRulePoints[k]);
    }
    const auto others = static_cast<int64_t>(std::max<size_t>(terms.players.size(), 1) - 1);
    // A player who left plays no more cards, so he cannot be the winner: he gains only what his
    // own bombs took from each other player, and loses what his hand costs and what the others'
    // bombs took from him.
    const int64_t bombs = BombsPerHand * others * capsa::StraightFlushBombPoints;
    const int64_t deposit = terms.deposit;
    terms.largestGain = terms.betsCoins ? bombs * deposit : 0;
    terms.largestLoss = terms.betsCoins ? -(largestHandPenalty(rules) + bombs) * deposit : 0;
    return terms;
}

std::chrono::seconds shortestGame(size_t players) {
    // The winner plays his thirteen cards, at most five at a time, so in three turns at least, and
    // every other player has a turn between two of them.
    constexpr int64_t winnersTurns = (HandSize + CapsaRoom::PlaySize - 1) / CapsaRoom::PlaySize;
    const auto others = static_cast<int64_t>(std::max<size_t>(players, CapsaRoom::MinPlayers) - 1);
    return ShortestTurn * (winnersTurns + (winnersTurns - 1) * others);
}

bool wasPlayed(const rooms::SeenGame& game, const GameTerms& terms) {
    return game.ended && game.cardPlays > 0 &&
           game.endedAt - game.startedAt >= shortestGame(terms.players.size());
}

} // namespace backend
