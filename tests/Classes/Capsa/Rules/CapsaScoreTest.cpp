/*
 * Checks the scoring at the end of a game and its conversion to coins. Cards left in a hand cost
 * points by the room's rules, the seat with an empty hand gains what the others lose, and a bomb
 * is paid at once by the other seat holders. coinChange() multiplies points by the stake, and
 * settledCoins() limits the result to what each loser can pay.
 */
#include "Classes/Capsa/Rules/CapsaScore.h"
#include "Classes/Capsa/Rules/CapsaRoom.h"
#include "tests/Classes/Capsa/Rules/NamedCards.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

CapsaRoom fourSeatRoom() {
    CapsaRoom room;
    room.maxplayers = 4;
    room.players = {"QQ==", "Qg==", "Qw==", "RA=="};
    room.players_stored = room.players;
    return room;
}

// Seat 2 has no cards and wins. Eight cards at 2 points cost 16, thirteen at 5 cost 65 and three
// at 1 cost 3, so the winner gains 16 + 65 + 3 = 84.
TEST(CapsaScore, FourSeatGameWithDefaultRules) {
    CapsaRoom room = fourSeatRoom();
    room.cards[0] = cards("4H 6H 8H 9H JH QH KH AH");
    room.cards[1] = cards("3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 3S");
    room.cards[3] = cards("3D 5D 7D");
    capsa::SeatScores scores{};
    capsa::addFinalScores(room, scores);
    EXPECT_EQ(scores, (capsa::SeatScores{-16, -65, 84, -3}));
    EXPECT_EQ(capsa::coinChange(scores[2], 500), 42'000);
    EXPECT_EQ(capsa::coinChange(scores[3], 500), -1'500);
    EXPECT_EQ(capsa::coinChange(scores[0], 500), -8'000);
    EXPECT_EQ(capsa::coinChange(scores[1], 500), -32'500);
}

TEST(CapsaScore, RateByCardsLeft) {
    const std::pair<size_t, int32_t> table[] = {{1, 1},  {6, 1},  {7, 2},  {9, 2},
                                                {10, 3}, {11, 3}, {12, 4}, {13, 5}};
    for (const auto& [left, rate] : table) {
        EXPECT_EQ(capsa::pointsPerCard(left, CapsaDefaultRulePoints), rate) << left;
    }
}

// Each 2 left in the hand costs 10 more, so 2D 2S is 2 + 20 = 22. A bomb adds its extra only when
// it is the entire hand: four 7s cost 4 + 15 = 19, but with a 9D beside them just 5. The straight
// flush up to 2D costs 5 + 20 + 10 = 35.
TEST(CapsaScore, ExtrasForTwosAndForBombsLeftAlone) {
    const std::pair<const char*, int64_t> table[] = {
        {"7D 7C 7H 7S", -19},    {"7D 7C 7H 7S 9D", -5}, {"3H 4H 5H 6H 7H", -25},
        {"JD QD KD AD 2D", -35}, {"2D 2S", -22},         {"3D 4D 5D 6D 7D 9C", -6},
    };
    for (const auto& [hand, penalty] : table) {
        EXPECT_EQ(capsa::cardsLeftPenalty(cards(hand), CapsaDefaultRulePoints), penalty) << hand;
    }
}

TEST(CapsaScore, ResultOrderIsTheExchangeSort) {
    CapsaRoom room = fourSeatRoom();
    room.cards[0] = cards("3D 4D 5D");
    room.cards[1] = cards("3C 4C 5C 6C 7C");
    room.cards[2] = cards("3H 4H 5H");
    room.cards[3] = cards("3S");
    // Seats 0 and 2 both hold three cards, yet seat 2 comes first: seat 0 is swapped to the back
    // when seat 3 takes the lead. A stable sort would give 3, 0, 2, 1.
    EXPECT_EQ(capsa::resultOrder(room), (std::vector<size_t>{3, 2, 0, 1}));
    room.maxplayers = 2;
    EXPECT_EQ(capsa::resultOrder(room), (std::vector<size_t>{0, 1}));
}

// Payment goes by players_stored, so seat 3 still pays after leaving. Once seat 0 has no stored
// name, two seats pay 20 each and seat 1 rises from 45 to 85.
TEST(CapsaScore, BombIsPaidByEverySeatHolderIncludingOneWhoLeft) {
    CapsaRoom room = fourSeatRoom();
    room.players[3].clear();
    capsa::SeatScores scores{};
    capsa::payBomb(room, 1, capsa::FourOfAKindBombPoints, scores);
    EXPECT_EQ(scores, (capsa::SeatScores{-15, 45, -15, -15}));
    room.players_stored[0].clear();
    capsa::payBomb(room, 1, capsa::StraightFlushBombPoints, scores);
    EXPECT_EQ(scores, (capsa::SeatScores{-15, 85, -35, -35}));
}

TEST(CapsaScore, CoinChangesClampInsteadOfWrapping) {
    constexpr int32_t Most = std::numeric_limits<int32_t>::max();
    constexpr int32_t Least = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(capsa::coinChange(84, 4'000'000'000U), Most);
    EXPECT_EQ(capsa::coinChange(-65, std::numeric_limits<uint32_t>::max()), Least);
    EXPECT_EQ(capsa::coinChange(0, std::numeric_limits<uint32_t>::max()), 0);
    capsa::SeatScores scores{Most, Least, 0, 0};
    CapsaRoom room = fourSeatRoom();
    capsa::payBomb(room, 0, capsa::StraightFlushBombPoints, scores);
    EXPECT_EQ(scores[0], Most);
    EXPECT_EQ(scores[1], Least);
}

} // namespace

namespace {

// Losers pay at most what their published cards show; the gainers are paid from that, the winner
// first, and the changes always sum to zero.
TEST(CapsaScore, SettledCoinsCapEachLoserAtHisPublishedCoins) {
    struct Case {
        const char* what;
        capsa::SeatScores scores;
        std::array<int32_t, 4> published;
        capsa::SeatCoins settled;
    };
    // Seat 2 has no cards left and wins; seat 0 holds a standing bomb's gains.
    const Case cases[] = {
        {"nobody short", {30, -20, 40, -50}, {0, 5'000, 0, 9'000}, {3'000, -2'000, 4'000, -5'000}},
        {"one short", {30, -20, 40, -50}, {0, 5'000, 0, 1'000}, {0, -2'000, 3'000, -1'000}},
        {"both broke", {30, -20, 40, -50}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"a card never read", {30, -20, 40, -50}, {0, -1, 0, 1'000}, {0, -2'000, 3'000, -1'000}},
    };
    // At a stake of 100 the scores ask 2,000 of seat 1 and 5,000 of seat 3. In the second case
    // seat 3 has only 1,000, so 3,000 is collected. The winner, owed 4,000, takes it all and seat
    // 0 gets nothing. A seat whose card was not read is not capped and pays its full 2,000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapsaRoom room = fourSeatRoom();
        room.deposite = 100;
        room.cards[0] = cards("3D");
        room.cards[1] = cards("4D 5D");
        room.cards[3] = cards("6D 7D 8D");
        for (size_t seat = 0; seat < 4; ++seat) {
            room.m_seatPlayers[seat].m_gold = c.published[seat];
            // A negative entry stands for a card this client has not read.
            room.m_seatPlayers[seat].m_name = c.published[seat] < 0 ? "" : room.players_stored[seat];
        }
        const capsa::SeatCoins settled = capsa::settledCoins(room, c.scores);
        EXPECT_EQ(settled, c.settled);
        int64_t sum = 0;
        for (int64_t change : settled) {
            sum += change;
        }
        EXPECT_EQ(sum, 0);
    }
}

} // namespace
