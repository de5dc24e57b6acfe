/*
 * Pins the rules of the player's progress with worked numbers: experience and levels,
 * subscriptions, balances, the leaderboard score, the piggy bank, the jackpot and the counters. A
 * test usually puts the profile into a state through its setters, calls one rule and reads the
 * result back. The outcomes are exact because the time comes from the test host's fixed clock, the
 * jackpot from queued draws, and the calls to the game service from the host's record. The
 * ProgressionRules tests need none of this, as they call static functions.
 */
#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "ProfileTestSupport.h"
#include "hostbridge/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace profiletest {
namespace {

constexpr uint32_t kDay = 86400;
constexpr uint32_t kUIntMax = std::numeric_limits<uint32_t>::max();

// The profile here has no writable directory; a test about saving makes its own with
// makeProfile().
class Progression : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The base must be set up first, since the defaults draw a jackpot from the random source
        // installed there.
        profile.setDefaults();
    }

    // Reads the host's clock without a check, so neither this nor expire() may be called once a
    // test has reset host->now.
    uint32_t now() const { return static_cast<uint32_t>(*host->now); }

    // A negative fromNow gives an expiry in the past; the sum is made in 64 bits and narrowed
    // afterwards.
    void expire(const char* key, int64_t fromNow) {
        profile.setUIntValue(key, static_cast<uint32_t>(now() + fromNow));
    }

    // The game-service calls since the last look, as "method arg, arg".
    std::vector<std::string> takeManagerCalls() {
        std::vector<std::string> calls;
        for (const auto& call : host->managerCalls) {
            std::string line = call.method;
            for (const auto& arg : call.args) {
                line += ' ';
                // Only texts and 32-bit numbers are spelled out; an argument of another type
                // leaves just its space.
                if (const auto* text = std::get_if<std::string>(&arg)) {
                    line += *text;
                } else if (const auto* number = std::get_if<int32_t>(&arg)) {
                    line += std::to_string(*number);
                }
            }
            calls.push_back(line);
        }
        // Emptied so that the next look shows only what came after this one.
        host->managerCalls.clear();
        return calls;
    }

    PlayerProfile profile;
};

TEST(ProgressionRules, LevelThresholds) {
    // Level n needs 125 * n * (n - 1) / 2 experience: for level 10 that is 125 * 45 = 5625. Level
    // 8290 is the last whose threshold fits 32 bits; level 8291 would need 4,295,774,375, so from
    // there on the result stays at the largest value instead of wrapping to a small one.
    struct Case {
        uint32_t level;
        uint32_t experience;
    } cases[] = {
        {0, 0},
        {1, 0},
        {2, 125},
        {3, 375},
        {4, 750},
        {5, 1250},
        {10, 5625},
        {20, 23750},
        {100, 618750},
        {1311, 107'338'125},
        {1312, 107'502'000},
        {8290, 4'294'738'125u},
        {8291, kUIntMax},
        {kUIntMax, kUIntMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerProfile::experinceForLevel(c.level), c.experience) << "level " << c.level;
    }
}

TEST(ProgressionRules, ExperienceForStakes) {
    // The rows fit 3 * n + 3, where n is the whole part of the square root of stake / 20 + 1, with
    // whole division: 1000 gives 51, then 7, then 24. The sign of the stake does not matter. The
    // smallest int32_t is a row of its own because its positive counterpart does not fit the type.
    struct Case {
        int32_t stake;
        int32_t experience;
    } cases[] = {
        {0, 6},        {59, 6},        {60, 9},     {100, 9},
        {159, 9},      {160, 12},      {1000, 24},  {10000, 69},
        {100000, 213}, {1000000, 672}, {-1000, 24}, {std::numeric_limits<int32_t>::min(), 3 * 10362 + 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerProfile::getExperienceForCoins(c.stake), c.experience) << "stake " << c.stake;
    }
}

TEST_F(Progression, AddingExperienceRaisesOneLevelPerCall) {
    profile.addExperience(125);
    EXPECT_EQ(profile.getLevel(), 2u);
    // At level 2 the target is the threshold of level 3 and the previous one that of level 2;
    // getLevelProgress() measures between these two.
    EXPECT_EQ(profile.getUIntValue("TargetExperience", 0), 375u);
    EXPECT_EQ(profile.getUIntValue("PreviousExperience", 0), 125u);
    EXPECT_EQ(profile.getExperience(), 125u);

    PlayerProfile fresh;
    fresh.setDefaults();
    EXPECT_TRUE(fresh.isExperienceEnoughForLevelUp(1000));
    EXPECT_EQ(fresh.getLevel(), 1u) << "asking changes nothing";
    // 1000 experience passes the thresholds 125, 375 and 750 but not 1250. The first call adds it
    // and raises one level; the next two add 0 and still raise one each, and the fourth finds
    // nothing left to raise.
    const uint32_t levels[] = {2, 3, 4, 4};
    int added = 1000;
    for (uint32_t level : levels) {
        fresh.addExperience(added);
        added = 0;
        EXPECT_EQ(fresh.getLevel(), level);
    }
    EXPECT_EQ(fresh.getExperience(), 1000u);
    // The argument is what would be added, not a total: 1000 + 249 is one short of the 1250 for
    // level 5.
    EXPECT_FALSE(fresh.isExperienceEnoughForLevelUp(249));
    EXPECT_TRUE(fresh.isExperienceEnoughForLevelUp(250));
}

TEST_F(Progression, SubscriptionTiers) {
    // The multipliers and the bonus grow together by 1, 2 or 5, from a bonus of 500. With both
    // subscriptions running the higher tier counts alone; the factors are neither added nor
    // multiplied.
    struct Case {
        const char* tier;
        bool vip;
        bool vvip;
        int32_t experienceMultiplier;
        int32_t levelUpBonus;
        int32_t chestMultiplier;
    } cases[] = {
        {"none", false, false, 1, 500, 1},
        {"VIP", true, false, 2, 1000, 2},
        {"VVIP", false, true, 5, 2500, 5},
        {"both", true, true, 5, 2500, 5},
    };
    for (const auto& c : cases) {
        PlayerProfile player;
        player.setDefaults();
        if (c.vip) {
            player.setUIntValue("VIP_SUBSCRIPTION_EXP_TIMESTAMP", now() + kDay);
        }
        if (c.vvip) {
            player.setUIntValue("VVIP_SUBSCRIPTION_EXP_TIMESTAMP", now() + kDay);
        }
        EXPECT_EQ(player.getExperienceMultiplier(), c.experienceMultiplier) << c.tier;
        EXPECT_EQ(player.getLevelUpBonus(), c.levelUpBonus) << c.tier;
        EXPECT_EQ(player.getDailyBonusMultiplier(), c.chestMultiplier) << c.tier;
        EXPECT_EQ(player.isAnySubscriptionActive(), c.vip || c.vvip) << c.tier;
        // addExperience() applies the multiplier itself, so 10 is credited as 10, 20 or 50.
        // Callers pass the plain amount.
        player.addExperience(10);
        EXPECT_EQ(player.getExperience(), 10u * static_cast<uint32_t>(c.experienceMultiplier)) << c.tier;
    }
}

TEST_F(Progression, LevelProgress) {
    // Progress is the share of the way from the previous threshold to the target: 25 of 125 is
    // 0.2. Beyond the target it stays at 1. In the last row both thresholds are equal, which must
    // give 0 and not a division by zero.
    struct Case {
        uint32_t previous;
        uint32_t target;
        uint32_t experience;
        float progress;
    } cases[] = {
        {0, 125, 25, 0.2f},    {0, 125, 125, 1.0f},   {0, 125, 500, 1.0f},
        {125, 375, 125, 0.0f}, {300, 300, 200, 0.0f},
    };
    for (const auto& c : cases) {
        profile.setUIntValue("PreviousExperience", c.previous);
        profile.setUIntValue("TargetExperience", c.target);
        profile.setExperience(c.experience);
        EXPECT_FLOAT_EQ(profile.getLevelProgress(), c.progress)
            << c.previous << "/" << c.target << "/" << c.experience;
    }
}

TEST_F(Progression, SubscriptionDaysRemaining) {
    // The days are the whole days left plus one: one second less than a day gives 0 + 1 = 1, a
    // full day gives 2. The second of expiry itself still counts as a day, and one second later
    // the answer is 0.
    struct Case {
        int64_t expiresIn;
        int32_t days;
    } cases[] = {{2 * kDay, 3}, {kDay, 2}, {kDay - 1, 1}, {0, 1}, {-1, 0}};
    for (const auto& c : cases) {
        expire("VIP_SUBSCRIPTION_EXP_TIMESTAMP", c.expiresIn);
        EXPECT_EQ(profile.getVipSubscriptionDaysRemains(false), c.days) << c.expiresIn;
    }
    EXPECT_EQ(profile.getVipSubscriptionDaysRemains(true), 0) << "never bought";
    // Without a clock the time reads 0, and an absent expiry taken as 0 would then count as
    // running out this very second, which the rows above give a day. It must still be 0 days.
    host->now.reset();
    EXPECT_EQ(profile.getVipSubscriptionDaysRemains(true), 0) << "never bought, without a clock";
}

TEST_F(Progression, ActivatingExtendsFromExpiryOrFromNow) {
    auto saved = makeProfile();
    saved->Load("profile.dat");
    saved->activateVipSubscription(30, false);
    EXPECT_EQ(saved->getUIntValue("VIP_SUBSCRIPTION_EXP_TIMESTAMP", 0), now() + 30 * kDay);
    EXPECT_TRUE(fileExists(folder.file("profile.dat"))) << "activation saves";

    // Four days and 100 seconds show as 5 days. A purchase made now is added to this expiry, not
    // to the current time, so the player keeps what is left.
    const uint32_t fiveDaysLeft = now() + 4 * kDay + 100;
    saved->setUIntValue("VVIP_SUBSCRIPTION_EXP_TIMESTAMP", fiveDaysLeft);
    EXPECT_EQ(saved->getVipSubscriptionDaysRemains(true), 5);
    saved->activateVipSubscription(30, true);
    EXPECT_EQ(saved->getUIntValue("VVIP_SUBSCRIPTION_EXP_TIMESTAMP", 0), fiveDaysLeft + 30 * kDay);

    // Once expired, the new day counts from now; counted from the old expiry it would be 10
    // seconds short.
    saved->setUIntValue("VVIP_SUBSCRIPTION_EXP_TIMESTAMP", now() - 10);
    saved->activateVipSubscription(1, true);
    EXPECT_EQ(saved->getUIntValue("VVIP_SUBSCRIPTION_EXP_TIMESTAMP", 0), now() + kDay);

    // A second profile reads the file, so this proves that the last activation was saved and not
    // only held in memory.
    auto reloaded = makeProfile();
    reloaded->Load("profile.dat");
    EXPECT_EQ(reloaded->getUIntValue("VVIP_SUBSCRIPTION_EXP_TIMESTAMP", 0), now() + kDay);
}

TEST_F(Progression, CoinsAndGems) {
    profile.setCoins(500);
    // A deduction larger than the balance is refused whole: 501 from 500 leaves 500, not 0. Taking
    // exactly the balance is allowed.
    profile.deductCoins(501);
    EXPECT_EQ(profile.getCoins(), 500u);
    profile.deductCoins(500);
    EXPECT_EQ(profile.getCoins(), 0u);
    // Ten billion does not fit 32 bits: coins are counted in 64 bits, while gems take the 32-bit
    // text form.
    profile.addCoins(10'000'000'000ull);
    EXPECT_EQ(profile.getCoins(), 10'000'000'000ull);
    EXPECT_EQ(profile.getStringValue("UserCoins", ""), "10000000000");

    profile.setGems(10);
    profile.deductGems(11);
    EXPECT_EQ(profile.getGems(), 10u);
    profile.addGems(5);
    profile.deductGems(15);
    EXPECT_EQ(profile.getGems(), 0u);

    // A balance above 2^31 is stored as negative text; a deduction beyond it is still refused.
    profile.setGems(3'000'000'000u);
    // The comparison must be made on unsigned values: as signed 32-bit numbers these would be
    // -1,294,967,296 and -294,967,296.
    profile.deductGems(4'000'000'000u);
    EXPECT_EQ(profile.getGems(), 3'000'000'000u);
    profile.deductGems(1'000'000'000u);
    EXPECT_EQ(profile.getGems(), 2'000'000'000u);
}

TEST_F(Progression, ScoreAndAchievements) {
    // A tenth of the coins added goes to the score, with the rest dropped: 999 gives 99. The 5
    // coins below add 0, since the rest of the earlier 9 is not carried over, yet the score is
    // reported again.
    profile.addCoins(999);
    EXPECT_EQ(profile.getLeaderboardScore(), 99);
    EXPECT_EQ(takeManagerCalls(),
              std::vector<std::string>{"updateTopScoreLeaderboard leaderboard_top_score 99"});
    profile.addCoins(5);
    EXPECT_EQ(profile.getLeaderboardScore(), 99);
    EXPECT_EQ(takeManagerCalls(),
              std::vector<std::string>{"updateTopScoreLeaderboard leaderboard_top_score 99"});

    // The achievement sent is the highest one whose score has been reached: 4999 still belongs to
    // 1000, and above 100000 there is no further one.
    struct Case {
        int64_t score;
        const char* achievement;
    } cases[] = {
        {100, "achievement_score_100"},       {4999, "achievement_score_1000"},
        {5000, "achievement_score_5000"},     {50000, "achievement_score_50000"},
        {100000, "achievement_score_100000"}, {7'000'000'000, "achievement_score_100000"},
    };
    for (const auto& c : cases) {
        profile.setLeaderboardScore(c.score);
        // Adding 0 coins leaves the score alone but sends the report: first the leaderboard, then
        // the achievement.
        profile.addCoins(0);
        const auto calls = takeManagerCalls();
        ASSERT_EQ(calls.size(), 2u) << c.score;
        EXPECT_EQ(calls[1], std::string("submitAchievement ") + c.achievement);
    }
    // The 32-bit score that the service takes stops at its largest value.
    EXPECT_EQ(profile.getLeaderboardScore(), 7'000'000'000);
    profile.addCoins(0);
    EXPECT_EQ(takeManagerCalls()[0], "updateTopScoreLeaderboard leaderboard_top_score 2147483647");

    profile.addLeaderboardScore(-100);
    EXPECT_TRUE(takeManagerCalls().empty()) << "a negative amount does nothing";

    ProfileSettings ids;
    ids.leaderboardId = "board";
    // The first id belongs to the lowest score, 100, which 1000 coins reach exactly.
    ids.achievementIds[0] = "first";
    ASSERT_TRUE(profile.setSettings(ids));
    profile.setLeaderboardScore(0);
    profile.addCoins(1000);
    EXPECT_EQ(takeManagerCalls(),
              (std::vector<std::string>{"updateTopScoreLeaderboard board 100", "submitAchievement first"}));
}

TEST_F(Progression, PiggyBankStopsAtTheLargestPositiveText) {
    profile.addPiggyBankCoins(400);
    profile.addPiggyBankCoins(600);
    EXPECT_EQ(profile.breakPiggyBank(), 1000u);
    // The default 99 shows that breaking the bank stores a 0 and does not just remove the key.
    EXPECT_EQ(profile.getUIntValue("PIGGY_BANK_COINS", 99), 0u);

    // 2,147,483,000 + 1000 would pass 2,147,483,647, above which the 32-bit text turns negative,
    // so the amount stops there.
    profile.setUIntValue("PIGGY_BANK_COINS", 2'147'483'000u);
    profile.addPiggyBankCoins(1000);
    EXPECT_EQ(profile.getStringValue("PIGGY_BANK_COINS", ""), "2147483647");
    // In 32 bits this sum would wrap to 2,147,483,646, and a full bank would lose a coin.
    profile.addPiggyBankCoins(kUIntMax);
    EXPECT_EQ(profile.breakPiggyBank(), 2'147'483'647u);
}

TEST_F(Progression, Jackpot) {
    struct Case {
        // A new jackpot is 800 plus the draw's remainder by 500: 1234 leaves 234 and gives 1034.
        uint32_t draw;
        uint32_t jackpot;
    } draws[] = {{0, 800}, {499, 1299}, {500, 800}, {1234, 1034}};
    for (const auto& c : draws) {
        casino::queueDraws({c.draw});
        profile.generateRandomSlotsJackpot();
        EXPECT_EQ(profile.getSlotsJackpot(), c.jackpot) << c.draw;
    }

    // Up to 10000 the jackpot keeps growing; past it a new one is drawn, here 800 + 7. In the last
    // row the 32-bit sum would wrap to 4999 and look harmless, but it has to count as past the
    // limit.
    struct Grow {
        uint32_t from;
        uint32_t add;
        uint32_t result;
    } grows[] = {{9999, 1, 10000}, {10000, 1, 807}, {5000, 4000, 9000}, {5000, kUIntMax, 807}};
    for (const auto& c : grows) {
        profile.setUIntValue("SlotsJackpot", c.from);
        casino::queueDraws({7});
        profile.addSlotsJackpot(c.add);
        EXPECT_EQ(profile.getSlotsJackpot(), c.result) << c.from << " + " << c.add;
        // Rows that stay within the limit do not use their draw; left in the queue, it would be
        // served before the 42 below.
        casino::clearQueuedDraws();
    }

    profile.setUIntValue("SlotsJackpot", 4321);
    casino::queueDraws({42});
    // Grabbing returns the old jackpot and starts the next one at once, here 800 + 42.
    EXPECT_EQ(profile.grabSlotsJackpot(), 4321u);
    EXPECT_EQ(profile.getSlotsJackpot(), 842u);
}

TEST_F(Progression, Counters) {
    profile.addOpenCountApp(1);
    profile.addOpenCountApp(1);
    EXPECT_EQ(profile.getOpenCountApp(), 2);
    profile.setOpenCountApp(0);
    EXPECT_EQ(profile.getOpenCountApp(), 0);

    // The order matters: a game's number picks the key at that place.
    const char* keys[] = {"SpinSlots", "SpinRoulette", "SpinBlackjack", "SpinBaccarat", "SpinCasinoWar"};
    for (int32_t game = 0; game < 5; ++game) {
        profile.setShowRateWhenSpinning(game, 10 + game);
        EXPECT_EQ(profile.getLongValue(keys[game], 0), 10 + game);
        EXPECT_EQ(profile.getShowRateWhenSpinning(game), 10 + game);
    }
    // Whole states are compared so that a stray key written for an unknown game would show too.
    const auto before = stateOf(profile);
    profile.setShowRateWhenSpinning(7, 99);
    profile.setShowRateWhenSpinning(-1, 99);
    EXPECT_EQ(stateOf(profile), before);
    EXPECT_EQ(profile.getShowRateWhenSpinning(7), 0);

    profile.incrementWonCounter();
    profile.incrementWonCounter();
    EXPECT_EQ(profile.getUIntValue("WonCounter", 0), 2u);
}

TEST_F(Progression, DefaultsAndConstants) {
    EXPECT_EQ(profile.getLevel(), 1u);
    EXPECT_EQ(profile.getStringValue("UserCoins", ""), "0");
    EXPECT_EQ(profile.getUIntValue("TargetExperience", 0), 125u);
    EXPECT_EQ(profile.getLongValue("MaxWin", -1), 0);
    // The bounds are 800 plus the smallest and the largest remainder, 0 and 499, so they hold for
    // whatever draw the defaults get.
    EXPECT_GE(profile.getSlotsJackpot(), 800u);
    EXPECT_LE(profile.getSlotsJackpot(), 1299u);

    // The constant is a fraction, 0.4, and not a number of percent.
    EXPECT_FLOAT_EQ(PIGGY_BANK_PROCENT * 1000, 400.0f);
    EXPECT_STREQ(MCONSTANTS_TEXT_RATEME, "");
}

} // namespace
} // namespace profiletest
