#pragma once
// The coins of a card table's round on their way to the profile: the stake taken at the deal
// (with its statistics, piggy-bank share and experience), the settlement handed back (with its
// win statistics and experience), the level-up bonus folded into either, and the pacing of the
// reward popups between rounds. Every change goes through the table's scene base.

#include "Classes/Shell/BaseScene.h"

#include <cstdint>
#include <string>
#include <vector>

class TableEconomy {
public:
    // The rate prompt's index of each card table in the profile.
    static constexpr int32_t BlackjackRating = 2;
    static constexpr int32_t BaccaratRating = 3;
    static constexpr int32_t CasinowarRating = 4;
    static constexpr int32_t PopupCycle = 8;
    static constexpr int32_t VideoOfferAt = 0;
    static constexpr int32_t RatingAt = 5;

    // A stake taken now: bet statistics, piggy bank, the experience of the stake and the
    // level-up check.
    static void takeStake(BaseScene& table, const std::string& game, int32_t stake);
    // Coins handed back at once, or taken, without statistics or experience (double, split, even
    // money, surrender).
    static void moveCoins(BaseScene& table, int32_t coins);
    // The round's end: the credit, the win statistics of `won`, the experience of `won` and of
    // `lostExperienceCoins`, and the level-up bonus; the celebration comes after the credit.
    static void settle(BaseScene& table, const std::string& game, int32_t credit, int32_t won,
                       int64_t lostExperienceCoins);
    // The same, where each of `experienceStakes` earns the experience of its own coins.
    static void settle(BaseScene& table, const std::string& game, int32_t credit, int32_t won,
                       const std::vector<int32_t>& experienceStakes);
    // Steps the shared round counter and shows the video offer or, once per game, the rate prompt.
    static void pacePopups(engine::Node& table, int32_t ratingIndex);
    // The shop and the video offer, when the balance does not cover a chip or a stake.
    static void showNotEnough(engine::Node& table);
    // The short notice in the middle of the table.
    static void showNotice(engine::Node& table, const std::string& text);

private:
    // Adds the level-up bonus to the change when the experience reaches the next level, books it
    // and shows the celebration afterwards.
    static void book(BaseScene& table, int64_t coins, int64_t experience);
};
