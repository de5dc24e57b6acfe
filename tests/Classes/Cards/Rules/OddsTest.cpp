// The long-run return of each bet, computed exactly from the make-up of a full shoe by playing
// every distinct deal through the rules and weighting it by its number of ways.

#include "Classes/Cards/Rules/BaccaratRules.h"
#include "Classes/Cards/Rules/CasinowarRound.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

std::string percent(long double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3Lf", value * 100);
    return text;
}

// Baccarat: every sequence of six cards, the most a coup takes, from eight decks. Cards are
// grouped by what the rules can tell apart: court cards (0), tens (10, which the banker's table
// reads on its own) and ace to nine.
struct BaccaratCount {
    static constexpr size_t Kinds = 11;
    static constexpr size_t Depth = 6;
    std::array<CardObject, Kinds> kinds{CardObject(0, CardObject::King),
                                        CardObject(0, CardObject::Ten),
                                        CardObject(0, 14),
                                        CardObject(0, 2),
                                        CardObject(0, 3),
                                        CardObject(0, 4),
                                        CardObject(0, 5),
                                        CardObject(0, 6),
                                        CardObject(0, 7),
                                        CardObject(0, 8),
                                        CardObject(0, 9)};
    std::array<uint64_t, Kinds> left{96, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32};
    std::array<size_t, Depth> sequence{};
    std::array<uint64_t, BaccaratRules::AreaCount> ways{};

    void walk(size_t depth, uint64_t weight) {
        if (depth == Depth) {
            std::list<CardObject> cards;
            for (size_t kind : sequence) {
                cards.push_back(kinds[kind]);
            }
            Deck shoe(cards);
            ways[BaccaratRules::play(shoe).result] += weight;
            return;
        }
        for (size_t kind = 0; kind < Kinds; ++kind) {
            if (left[kind] == 0) {
                continue;
            }
            sequence[depth] = kind;
            const uint64_t count = left[kind]--;
            walk(depth + 1, weight * count);
            ++left[kind];
        }
    }
};

TEST(Odds, BaccaratReturnsByArea) {
    BaccaratCount count;
    count.walk(0, 1);
    uint64_t total = 0;
    for (uint64_t w : count.ways) {
        total += w;
    }
    ASSERT_EQ(total, uint64_t{416} * 415 * 414 * 413 * 412 * 411);

    constexpr Credit Stake = 100;
    const char* names[] = {"player", "banker", "tie"};
    const char* expected[] = {"98.765", "98.942", "85.640"};
    for (size_t area = 0; area < BaccaratRules::AreaCount; ++area) {
        BaccaratRules::Stakes stakes{};
        stakes[area] = Stake;
        uint64_t returned = 0;
        for (size_t outcome = 0; outcome < BaccaratRules::AreaCount; ++outcome) {
            const auto result = static_cast<BaccaratRules::BaccaratBetType>(outcome);
            returned +=
                count.ways[outcome] * static_cast<uint64_t>(BaccaratRules::settle(stakes, result).credit);
        }
        const long double rate =
            static_cast<long double>(returned) / (static_cast<long double>(total) * Stake);
        std::printf("baccarat %s returns %s%%\n", names[area], percent(rate).c_str());
        EXPECT_EQ(percent(rate), expected[area]) << names[area];
    }
}

// Casino war: the first two cards from six decks; after a tie the war's face-up cards. The
// face-down cards are never seen, so the face-up pair is distributed as the next two cards of
// the shoe; the rounds are played with the face-down cards fixed.
TEST(Odds, CasinowarNetsByStrategy) {
    constexpr int64_t PerRank = 24;
    constexpr int64_t Cards = 312;
    constexpr Credit Stake = 100;
    using namespace CasinowarRules;
    CasinowarRound round;

    auto playRound = [&round](std::vector<int32_t> ranks, bool tieBet, bool goToWar) {
        std::vector<CardObject> cards;
        for (int32_t rank : ranks) {
            cards.emplace_back(CardObject::Clubs, rank);
        }
        round.stackCards(cards);
        EXPECT_EQ(round.placeChip(Main, Stake), RoundAnswer::Done);
        if (tieBet) {
            EXPECT_EQ(round.placeChip(TieBet, Stake), RoundAnswer::Done);
        }
        int64_t net = round.deal(uint64_t{1} << 32).coins;
        const int64_t tieNet = round.getTieCredit() - (tieBet ? Stake : 0);
        if (round.getPhase() == CasinowarRound::Phase::WaitingForChoice) {
            if (goToWar) {
                net += round.war(uint64_t{1} << 32).coins;
            } else {
                EXPECT_EQ(round.surrender(), RoundAnswer::Done);
            }
        }
        net += round.settle().value().credit;
        // The main game's net without the tie bet, and the tie bet's own.
        return std::pair<int64_t, int64_t>{tieBet ? net + Stake : net, tieNet};
    };

    int64_t war = 0;
    int64_t surrender = 0;
    int64_t tie = 0;
    const int64_t warWays = (Cards - 2) * (Cards - 3);
    for (int32_t dealer = 2; dealer <= 14; ++dealer) {
        for (int32_t player = 2; player <= 14; ++player) {
            const int64_t ways = PerRank * (PerRank - (dealer == player ? 1 : 0));
            if (dealer != player) {
                const auto [net, tieNet] = playRound({dealer, player}, true, true);
                war += ways * warWays * net;
                surrender += ways * warWays * net;
                tie += ways * warWays * tieNet;
                continue;
            }
            const auto [surrendered, tieNet] = playRound({dealer, player}, true, false);
            surrender += ways * warWays * surrendered;
            tie += ways * warWays * tieNet;
            for (int32_t dealerUp = 2; dealerUp <= 14; ++dealerUp) {
                for (int32_t playerUp = 2; playerUp <= 14; ++playerUp) {
                    const int64_t upLeft = PerRank - (dealerUp == dealer ? 2 : 0);
                    const int64_t playerLeft =
                        PerRank - (playerUp == dealer ? 2 : 0) - (playerUp == dealerUp ? 1 : 0);
                    const auto [net, unused] =
                        playRound({dealer, player, 3, 4, 5, dealerUp, 3, 4, 5, playerUp}, false, true);
                    (void)unused;
                    war += ways * upLeft * playerLeft * net;
                }
            }
        }
    }
    const long double all = static_cast<long double>(Cards * (Cards - 1) * warWays) * Stake;
    const std::string goingToWar = percent(war / all);
    const std::string surrendering = percent(surrender / all);
    const std::string onTheTie = percent(tie / all);
    std::printf("casino war nets %s%% going to war, %s%% surrendering, %s%% on the tie bet\n",
                goingToWar.c_str(), surrendering.c_str(), onTheTie.c_str());
    EXPECT_EQ(goingToWar, "-5.754");
    EXPECT_EQ(surrendering, "-3.698");
    EXPECT_EQ(onTheTie, "-18.650");
}

} // namespace
