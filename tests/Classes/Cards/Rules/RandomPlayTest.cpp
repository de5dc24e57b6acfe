// A million rounds of each table, played with random stakes and random choices among what the
// round offers. After every round the same invariants are checked: the balance never goes below
// zero, every coin staked comes back exactly as the payout table says (worked out here from the
// cards alone), the shoe is replaced before it could run dry, and a bust hand is never paid.

#include "Classes/Cards/Rules/BaccaratRound.h"
#include "Classes/Cards/Rules/BlackjackRound.h"
#include "Classes/Cards/Rules/CasinowarRound.h"
#include "tests/Classes/Cards/Rules/CardsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace {

constexpr int Rounds = 1000000;
constexpr uint64_t StartingBalance = 1000000;
// The player buys more coins between rounds when the balance runs low.
constexpr uint64_t TopUpBelow = 100000;
// Every chip is a multiple of 100, so halves, three to two and 95 per cent of a stake come out
// whole: 100 gives 50, 150 and 95. A chip such as 25 would bring rounding into the expected
// returns below.
constexpr std::array<Credit, 4> Chips{100, 500, 1000, 5000};

// Debits the balance by a step that takes coins, credits it by one that hands some back.
void book(uint64_t& balance, Credit coins) {
    // Negative coins are a payment to the table. The check must precede the addition, because the
    // balance is unsigned and would wrap round to a huge number instead of going below zero. The
    // assertion needs a function returning void, so the new balance goes back through the
    // reference.
    if (coins < 0) {
        ASSERT_LE(static_cast<uint64_t>(-int64_t{coins}), balance) << "the balance would go below zero";
    }
    balance = static_cast<uint64_t>(static_cast<int64_t>(balance) + coins);
}

void assertDealtFromAFullShoe(const std::vector<CardObject>& cards) {
    for (const CardObject& card : cards) {
        // A card drawn from an empty shoe is recognised by its value of zero, which no real card
        // has.
        ASSERT_NE(card.getValue(), 0) << "a card from an empty shoe";
    }
}

// The best blackjack total of the cards, aces counted 11 where that does not bust.
int32_t bestTotal(const std::vector<CardObject>& cards) {
    int32_t total = 0;
    bool ace = false;
    for (const CardObject& card : cards) {
        const int32_t value = card.getValue();
        // The ace is tested first, since its rank of 14 would otherwise be cut to 10 like a court
        // card.
        total += value == CardObject::Ace ? 1 : std::min(value, 10);
        ace = ace || value == CardObject::Ace;
    }
    // At most one ace can count 11, as two would already make 22, so a single 10 is added. Ace,
    // ace, nine is 11 and becomes 21; ace, king, five is 16 and stays there, because 26 would
    // bust.
    return ace && total + 10 <= 21 ? total + 10 : total;
}

// Two cards make 21 only as an ace with a ten or court card. A hand made by a split can look the
// same, so expectedReturn also asks whether it is the only hand.
bool naturalBlackjack(const std::vector<CardObject>& cards) {
    return cards.size() == 2 && bestTotal(cards) == 21;
}

// What the payout table returns at the settlement to a hand still on the table.
Credit expectedReturn(const BlackjackRound::SeatHand& seatHand, bool onlyHand, const Hand& dealer) {
    const std::vector<CardObject>& cards = seatHand.hand.getCards();
    const Credit stake = seatHand.bet;
    // This comes before any look at the dealer, so a bust hand loses even when the dealer busts
    // too. A cleared hand gets nothing here; what it was paid during play has been booked by then.
    if (seatHand.cleared || bestTotal(cards) > 21) {
        return 0;
    }
    const bool blackjack = onlyHand && naturalBlackjack(cards);
    // A dealer's natural beats even a 21 of three or more cards; only a blackjack gets its stake
    // back. This must be settled before the totals are compared, where both would count as 21.
    if (naturalBlackjack(dealer.getCards())) {
        return (blackjack ? stake : 0) + 2 * seatHand.insurance;
    }
    if (blackjack) {
        // The stake and three to two on top: 100 returns 100 + 150 = 250. Multiplying before
        // halving keeps the division exact for any even stake.
        return stake + 3 * stake / 2;
    }
    const int32_t mine = bestTotal(cards);
    const int32_t theirs = bestTotal(dealer.getCards());
    if (theirs > 21 || mine > theirs) {
        return 2 * stake;
    }
    return mine == theirs ? stake : 0;
}

// One round object serves the whole run, so the shoe wears down and is replaced across rounds as
// it would be at a table. Each pass lays chips, deals, plays random offered actions to the end,
// settles, and calls newRound before the next chips.
TEST(RandomPlay, AMillionBlackjackRounds) {
    SeededRandom random(1);
    BlackjackRound round;
    uint64_t balance = StartingBalance;
    for (int played = 0; played < Rounds; ++played) {
        // A round therefore starts with at least 100000 coins, while two chips stake 10000 at
        // most, so the deal can be required to succeed.
        if (balance < TopUpBelow) {
            balance += StartingBalance;
        }
        // Checked before any chip is laid, so a worn shoe must have been replaced by the end of
        // the previous round.
        ASSERT_GE(round.getShoe().count(), 104u) << "a round began on a spent shoe";
        const int chips = 1 + static_cast<int>(random.below(2));
        for (int i = 0; i < chips; ++i) {
            ASSERT_EQ(round.addChip(Chips[random.below(Chips.size())], balance),
                      BlackjackRound::Answer::Done);
        }
        const Credit stake = round.getHands().front().bet;
        BlackjackRound::Step step = round.act(Deal, balance);
        ASSERT_EQ(step.answer, BlackjackRound::Answer::Done);
        ASSERT_EQ(step.coins, -stake);
        book(balance, step.coins);
        // Gathers what is paid out before the settlement, to be compared with the settlement's won
        // at the end.
        Credit handedBack = 0;
        for (int decisions = 0; !round.isFinished(); ++decisions) {
            // Actions answered with NotEnough count towards this limit as well, so a round stuck
            // on an unaffordable choice also fails instead of looping for ever.
            ASSERT_LT(decisions, 40) << "a round that does not end";
            // The stake is fixed once the cards are out: chips can be neither added nor taken back
            // until the next round.
            ASSERT_EQ(round.addChip(Chips[0], balance), BlackjackRound::Answer::Refused);
            ASSERT_EQ(round.takeChip(Chips[0]), BlackjackRound::Answer::Refused);
            const std::vector<BlackJackActions> offered = round.possibleActions();
            ASSERT_FALSE(offered.empty());
            const BlackJackActions action = offered[random.below(static_cast<uint32_t>(offered.size()))];
            // Read before acting, because the action may change the bet or move on to another
            // hand, and the coins are checked against the bet as it stood.
            const Credit bet = round.getHands().at(static_cast<size_t>(round.getCurrent())).bet;
            step = round.act(action, balance);
            // Nothing is booked for an action the balance cannot cover; the loop draws again from
            // what is offered.
            if (step.answer == BlackjackRound::Answer::NotEnough) {
                continue;
            }
            ASSERT_EQ(step.answer, BlackjackRound::Answer::Done);
            switch (action) {
            // Both cost the current bet once more: with 600 on the hand, the step takes another
            // 600.
            case Double:
            case Split:
                ASSERT_EQ(step.coins, -bet);
                break;
            case Insurance:
                ASSERT_EQ(step.coins, -(bet / 2));
                break;
            case EvenMoney:
                ASSERT_EQ(step.coins, 2 * bet);
                break;
            case Surrender:
                ASSERT_EQ(step.coins, bet / 2);
                break;
            default:
                ASSERT_EQ(step.coins, 0);
            }
            book(balance, step.coins);
            // Only coins coming back count; the extra stakes for a double, a split or insurance
            // are negative and add zero.
            handedBack += std::max(step.coins, Credit{0});
        }
        // Taken as copies before settling, so the expected returns rest on the cards and bets as
        // play left them, whatever settle does to the round.
        const std::vector<BlackjackRound::SeatHand> hands = round.getHands();
        const Hand dealer = round.getDealer();
        assertDealtFromAFullShoe(dealer.getCards());
        const std::optional<BlackjackRound::Settlement> settlement = round.settle();
        ASSERT_TRUE(settlement.has_value());
        ASSERT_EQ(settlement->hands.size(), hands.size());
        Credit expectedCredit = 0;
        for (size_t h = 0; h < hands.size(); ++h) {
            assertDealtFromAFullShoe(hands[h].hand.getCards());
            // After a split there is more than one hand, so an ace with a ten counts as a plain 21
            // and returns twice the stake, not two and a half times.
            const Credit expected = expectedReturn(hands[h], hands.size() == 1, dealer);
            ASSERT_EQ(settlement->hands[h].returned, expected) << "hand " << h << " of round " << played;
            if (bestTotal(hands[h].hand.getCards()) > 21) {
                ASSERT_EQ(settlement->hands[h].returned, 0) << "a bust hand was paid";
            }
            expectedCredit += expected;
        }
        ASSERT_EQ(settlement->credit, expectedCredit);
        // The figure for the whole round: an even money payment made during play is part of won
        // but not of credit.
        ASSERT_EQ(settlement->won, handedBack + settlement->credit);
        book(balance, settlement->credit);
        round.newRound();
    }
}

int32_t baccaratPoints(const std::vector<CardObject>& cards) {
    int32_t sum = 0;
    for (const CardObject& card : cards) {
        const int32_t value = card.getValue();
        // The ace is tested before the court cards because its rank lies above them. A ten adds
        // 10, which the remainder drops: 7, 8 and king give 15, so 5 points.
        sum += value == CardObject::Ace ? 1 : value >= CardObject::Jack ? 0 : value;
    }
    return sum % 10;
}

TEST(RandomPlay, AMillionBaccaratRounds) {
    using namespace BaccaratRules;
    SeededRandom random(2);
    BaccaratRound round;
    uint64_t balance = StartingBalance;
    for (int played = 0; played < Rounds; ++played) {
        if (balance < TopUpBelow) {
            balance += StartingBalance;
        }
        // A bit mask from 1 to 7, one bit for each area, never zero so that at least one area is
        // staked. The value 5 is binary 101 and stakes areas 0 and 2.
        const uint32_t areas = 1 + random.below(7);
        for (size_t area = 0; area < AreaCount; ++area) {
            if (areas & (1u << area)) {
                ASSERT_EQ(
                    round.placeChip(static_cast<BaccaratBetType>(area), Chips[random.below(Chips.size())]),
                    RoundAnswer::Done);
            }
        }
        const Stakes stakes = round.getStakes();
        // Before the first deal there may be no shoe. Zero then also switches off the replacement
        // check below.
        const size_t left = round.getShoe() ? round.getShoe()->count() : 0;
        const RoundStep step = round.deal(balance);
        ASSERT_EQ(step.answer, RoundAnswer::Done);
        ASSERT_EQ(step.coins, -(stakes[0] + stakes[1] + stakes[2]));
        book(balance, step.coins);
        const Coup& coup = round.getCoup();
        const size_t cardsDealt = coup.player.size() + coup.banker.size();
        // If the same shoe is still in use, its count fell by exactly the cards dealt: 200 before,
        // 5 dealt, 195 after. Any other sum means a new shoe, allowed only when the old one could
        // not cover a full round.
        if (left > 0 && round.getShoe()->count() + cardsDealt != left) {
            ASSERT_LT(left, BaccaratDeck::CardsForARound) << "a playable shoe was replaced";
        }
        assertDealtFromAFullShoe(coup.player);
        assertDealtFromAFullShoe(coup.banker);
        const int32_t player = baccaratPoints(coup.player);
        const int32_t banker = baccaratPoints(coup.banker);
        const int32_t playerFirst = baccaratPoints({coup.player[0], coup.player[1]});
        const int32_t bankerFirst = baccaratPoints({coup.banker[0], coup.banker[1]});
        const bool natural = playerFirst >= 8 || bankerFirst >= 8;
        // A natural on either side stops all drawing, so a player with 3 points still has two
        // cards when the banker holds 8.
        ASSERT_EQ(coup.player.size(), !natural && playerFirst <= 5 ? 3u : 2u);
        if (natural) {
            ASSERT_EQ(coup.banker.size(), 2u);
        }
        const BaccaratBetType result = player > banker ? Player : banker > player ? Banker : Tie;
        ASSERT_EQ(coup.result, result);

        ASSERT_EQ(round.placeChip(Player, Chips[0]), RoundAnswer::Refused);
        // Settling also reopens the betting: the next pass lays chips without any call in between.
        const std::optional<BaccaratRound::Settlement> settlement = round.settle();
        ASSERT_TRUE(settlement.has_value());
        int64_t low = 0;
        int64_t high = 0;
        if (result == Tie) {
            // A tie gives the other two stakes back and pays eight to one: with 100 on each area,
            // 100 + 100 + 900 = 1100.
            low = high = stakes[Player] + stakes[Banker] + 9 * int64_t{stakes[Tie]};
        } else if (result == Player) {
            low = high = 2 * int64_t{stakes[Player]};
        } else {
            // 0.95 in single precision lies just below 0.95, so truncation may take one coin more.
            high = stakes[Banker] + stakes[Banker] * 95 / 100;
            // A whole product is where truncation can lose a coin: 500 on the banker gives a high
            // of 975 and a low of 974.
            low = high - (stakes[Banker] * 95 % 100 == 0 ? 1 : 0);
        }
        ASSERT_GE(settlement->credit, low);
        ASSERT_LE(settlement->credit, high);
        // With 100 each on player and banker and the player winning, credit is 200, lost 100 and
        // winnings 100, which makes the 200 staked.
        ASSERT_EQ(settlement->credit + settlement->lost - settlement->winnings,
                  stakes[0] + stakes[1] + stakes[2])
            << "every stake is either returned or lost";
        book(balance, settlement->credit);
    }
}

TEST(RandomPlay, AMillionCasinowarRounds) {
    using namespace CasinowarRules;
    SeededRandom random(3);
    CasinowarRound round;
    uint64_t balance = StartingBalance;
    for (int played = 0; played < Rounds; ++played) {
        if (balance < TopUpBelow) {
            balance += StartingBalance;
        }
        const Credit main = Chips[random.below(Chips.size())];
        // Zero stands for no tie bet, so about half the rounds are played on the main bet alone.
        const Credit tie = random.below(2) == 0 ? 0 : Chips[random.below(Chips.size())];
        ASSERT_EQ(round.placeChip(Main, main), RoundAnswer::Done);
        if (tie > 0) {
            ASSERT_EQ(round.placeChip(TieBet, tie), RoundAnswer::Done);
        }
        const size_t left = round.getShoe() ? round.getShoe()->count() : 0;
        RoundStep step = round.deal(balance);
        ASSERT_EQ(step.answer, RoundAnswer::Done);
        ASSERT_EQ(step.coins, -(main + tie));
        book(balance, step.coins);
        const bool firstTie = round.getPhase() == CasinowarRound::Phase::WaitingForChoice;
        ASSERT_EQ(firstTie, round.getPlayerCards()[0].getValue() == round.getDealerCards()[0].getValue());
        // The tie bet is decided by the first two cards and paid at ten to one with its stake: 500
        // returns 5500. It is booked here, straight after the deal, and so stays out of the credit
        // expected at the settlement.
        ASSERT_EQ(round.getTieCredit(), firstTie ? 11 * tie : 0);
        book(balance, round.getTieCredit());
        Credit expected = 0;
        const bool playerHigher = round.getPlayerCards()[0].getValue() > round.getDealerCards()[0].getValue();
        if (!firstTie) {
            expected = playerHigher ? 2 * main : 0;
        } else if (random.below(2) == 0) {
            ASSERT_EQ(round.surrender(), RoundAnswer::Done);
            // Half the main bet comes back, 2500 of 5000, and it arrives with the settlement
            // rather than with the surrender itself.
            expected = main / 2;
        } else {
            step = round.war(balance);
            ASSERT_EQ(step.answer, RoundAnswer::Done);
            ASSERT_EQ(step.coins, -main);
            book(balance, step.coins);
            // The war's face-up card is the last one on each side, behind the first card and the
            // face-down ones, so back() finds it.
            const int32_t mine = round.getPlayerCards().back().getValue();
            const int32_t theirs = round.getDealerCards().back().getValue();
            expected = mine > theirs ? 2 * main : mine == theirs ? 4 * main : 0;
        }
        assertDealtFromAFullShoe(round.getPlayerCards());
        assertDealtFromAFullShoe(round.getDealerCards());
        const size_t dealt = round.getPlayerCards().size() + round.getDealerCards().size();
        if (left > 0 && round.getShoe()->count() + dealt != left) {
            ASSERT_LT(left, CasinowarDeck::CardsForARound) << "a playable shoe was replaced";
        }
        ASSERT_EQ(round.placeChip(Main, Chips[0]), RoundAnswer::Refused);
        const std::optional<CasinowarRound::Settlement> settlement = round.settle();
        ASSERT_TRUE(settlement.has_value());
        ASSERT_EQ(settlement->credit, expected) << "round " << played;
        book(balance, settlement->credit);
    }
}

} // namespace
