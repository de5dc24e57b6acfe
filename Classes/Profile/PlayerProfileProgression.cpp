// Coins, gems, experience and levels, subscriptions, the piggy bank, the slot jackpot, the
// game-services score and the round counters.

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "hostbridge/AppManager.h"
#include "hostbridge/Platform.h"
#include "hostbridge/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {
constexpr char kCoinsKey[] = "UserCoins";
constexpr char kGemsKey[] = "UserGems";
constexpr char kExperienceKey[] = "UserExperience";
constexpr char kLevelKey[] = "UserLevel";
constexpr char kTargetExperienceKey[] = "TargetExperience";
constexpr char kPreviousExperienceKey[] = "PreviousExperience";
constexpr char kVipExpiryKey[] = "VIP_SUBSCRIPTION_EXP_TIMESTAMP";
constexpr char kVvipExpiryKey[] = "VVIP_SUBSCRIPTION_EXP_TIMESTAMP";
constexpr char kPiggyBankKey[] = "PIGGY_BANK_COINS";
constexpr char kJackpotKey[] = "SlotsJackpot";
constexpr char kScoreKey[] = "LeaderboardScore";
constexpr char kOpenCountKey[] = "OpenCountApp";
constexpr char kWonCounterKey[] = "WonCounter";
constexpr char kMaxWinKey[] = "MaxWin";

constexpr uint32_t kSecondsPerDay = 86400;
constexpr uint32_t kPiggyBankLimit = std::numeric_limits<int32_t>::max();

// A new jackpot lies in [kJackpotBase, kJackpotBase + kJackpotSpread); it never passes kJackpotCap.
constexpr uint32_t kJackpotBase = 800;
constexpr uint32_t kJackpotSpread = 500;
constexpr uint32_t kJackpotCap = 10000;

// Every tenth of a credited coin is a point of the score.
constexpr int64_t kCoinsPerScorePoint = 10;
// The score thresholds of the achievements, in the order of the settings' achievement ids.
constexpr std::array<int64_t, 7> kScoreThresholds{100, 500, 1000, 5000, 10000, 50000, 100000};

// The rate prompt's round counters, by game index.
constexpr std::array<const char*, 5> kRoundCounterKeys{"SpinSlots", "SpinRoulette", "SpinBlackjack",
                                                       "SpinBaccarat", "SpinCasinoWar"};

uint32_t nextLevel(uint32_t level) {
    return level == std::numeric_limits<uint32_t>::max() ? level : level + 1;
}
} // namespace

void PlayerProfile::setDefaults() {
    const Operation named(*this, "setDefaults");
    setUIntValue(kLevelKey, 1);
    setLongValue(kCoinsKey, 0);
    setUIntValue(kExperienceKey, 0);
    setUIntValue(kTargetExperienceKey, experinceForLevel(2));
    setLongValue(kMaxWinKey, 0);
    setUIntValue(kWonCounterKey, 0);
    setUIntValue(kPreviousExperienceKey, 0);
    generateRandomSlotsJackpot();
}

uint64_t PlayerProfile::getCoins() const {
    return getULongLong(kCoinsKey, 0);
}

void PlayerProfile::setCoins(uint64_t coins) {
    const Operation named(*this, "setCoins");
    setULongLongValue(kCoinsKey, coins);
}

void PlayerProfile::addCoins(uint64_t coins) {
    const Operation named(*this, "addCoins");
    setULongLongValue(kCoinsKey, getCoins() + coins);
    addLeaderboardScore(static_cast<int64_t>(coins));
}

void PlayerProfile::deductCoins(uint64_t coins) {
    const Operation named(*this, "deductCoins");
    const uint64_t balance = getCoins();
    if (coins <= balance) {
        setULongLongValue(kCoinsKey, balance - coins);
    }
}

uint32_t PlayerProfile::getGems() const {
    return getUIntValue(kGemsKey, 0);
}

void PlayerProfile::setGems(uint32_t gems) {
    const Operation named(*this, "setGems");
    setUIntValue(kGemsKey, gems);
}

void PlayerProfile::addGems(uint64_t gems) {
    const Operation named(*this, "addGems");
    setUIntValue(kGemsKey, getGems() + static_cast<uint32_t>(gems));
}

void PlayerProfile::deductGems(uint64_t gems) {
    const Operation named(*this, "deductGems");
    // Compared with the 32-bit balance as stored: a balance of 2^31 or more is negative text,
    // which a 64-bit reading would take for a number near 2^64 and let any deduction pass.
    const uint32_t balance = getGems();
    if (gems <= balance) {
        setUIntValue(kGemsKey, balance - static_cast<uint32_t>(gems));
    }
}

uint32_t PlayerProfile::getLevel() const {
    return getUIntValue(kLevelKey, 1);
}

void PlayerProfile::setLevel(int32_t level) {
    setUIntValue(kLevelKey, static_cast<uint32_t>(level));
}

void PlayerProfile::levelUp() {
    setUIntValue(kLevelKey, nextLevel(getLevel()));
}

uint32_t PlayerProfile::getExperience() const {
    return getUIntValue(kExperienceKey, 0);
}

void PlayerProfile::setExperience(uint32_t experience) {
    setUIntValue(kExperienceKey, experience);
}

uint32_t PlayerProfile::experinceForLevel(uint32_t level) {
    // ((50 l - 25)^2 - 625) / 40 is 125 l (l - 1) / 2; past what 32 bits hold it stays at the top
    // rather than wrapping back to a low threshold.
    const uint64_t l = std::max<uint32_t>(level, 1);
    constexpr uint64_t kLastExactLevel = 1u << 20;
    if (l > kLastExactLevel) {
        return std::numeric_limits<uint32_t>::max();
    }
    const uint64_t needed = 125 * l * (l - 1) / 2;
    return static_cast<uint32_t>(std::min<uint64_t>(needed, std::numeric_limits<uint32_t>::max()));
}

int32_t PlayerProfile::getExperienceForCoins(int32_t coins) {
    const int64_t stake = std::llabs(static_cast<int64_t>(coins));
    const auto root = static_cast<int32_t>(std::sqrt(static_cast<double>(stake / 20 + 1)));
    return 3 * root + 3;
}

int32_t PlayerProfile::getExperienceMultiplier() const {
    if (getVipSubscriptionDaysRemains(true) > 0) {
        return vvipBonuses[0];
    }
    if (getVipSubscriptionDaysRemains(false) > 0) {
        return vipBonuses[0];
    }
    return 1;
}

void PlayerProfile::addExperience(int32_t experience) {
    // 32-bit arithmetic throughout, as stored: a negative amount takes experience away.
    const uint32_t gained =
        static_cast<uint32_t>(getExperienceMultiplier()) * static_cast<uint32_t>(experience);
    const uint32_t total = getExperience() + gained;
    const uint32_t reachedTarget = getUIntValue(kTargetExperienceKey, 0);
    if (total >= experinceForLevel(nextLevel(getLevel()))) {
        levelUp();
        setUIntValue(kTargetExperienceKey, experinceForLevel(nextLevel(getLevel())));
        setUIntValue(kPreviousExperienceKey, reachedTarget);
    }
    setExperience(total);
}

bool PlayerProfile::isExperienceEnoughForLevelUp(int32_t experience) const {
    const uint32_t gained =
        static_cast<uint32_t>(getExperienceMultiplier()) * static_cast<uint32_t>(experience);
    return getExperience() + gained >= experinceForLevel(nextLevel(getLevel()));
}

float PlayerProfile::getLevelProgress() const {
    const uint32_t target = getUIntValue(kTargetExperienceKey, 0);
    const uint32_t experience = getExperience();
    const uint32_t previous = getUIntValue(kPreviousExperienceKey, 0);
    if (experience >= target) {
        return 1.0f;
    }
    const auto left = static_cast<float>(static_cast<int32_t>(target - experience));
    const auto span = static_cast<float>(static_cast<int32_t>(target - previous));
    // With no span (target equal to previous) the quotient is infinite and the bar empty.
    return std::clamp(1.0f - std::min(left / span, 1.0f), 0.0f, 1.0f);
}

int32_t PlayerProfile::getLevelUpBonus() const {
    if (getVipSubscriptionDaysRemains(true) > 0) {
        return vvipBonuses[1];
    }
    if (getVipSubscriptionDaysRemains(false) > 0) {
        return vipBonuses[1];
    }
    return BONUS_LEVEL_UP;
}

int32_t PlayerProfile::getDailyBonusMultiplier() const {
    if (getVipSubscriptionDaysRemains(true) > 0) {
        return vvipBonuses[2];
    }
    if (getVipSubscriptionDaysRemains(false) > 0) {
        return vipBonuses[2];
    }
    return 1;
}

uint32_t PlayerProfile::subscriptionExpiry(bool vvip) const {
    return getUIntValue(vvip ? kVvipExpiryKey : kVipExpiryKey, 0);
}

int32_t PlayerProfile::getVipSubscriptionDaysRemains(bool vvip) const {
    const uint32_t expiry = subscriptionExpiry(vvip);
    const auto now = static_cast<uint32_t>(Platform::unixTime());
    // A tier never bought has no days, also while the clock reads 0.
    if (expiry == 0 || expiry < now) {
        return 0;
    }
    return static_cast<int32_t>((expiry - now) / kSecondsPerDay + 1);
}

bool PlayerProfile::isAnySubscriptionActive() const {
    return getVipSubscriptionDaysRemains(false) > 0 || getVipSubscriptionDaysRemains(true) > 0;
}

void PlayerProfile::activateVipSubscription(int32_t days, bool vvip) {
    const uint32_t expiry = subscriptionExpiry(vvip);
    const auto now = static_cast<uint32_t>(Platform::unixTime());
    // A renewal adds to the time left; a lapsed or new tier starts now.
    const uint32_t start = (expiry == 0 || expiry < now) ? now : expiry;
    setUIntValue(vvip ? kVvipExpiryKey : kVipExpiryKey, start + static_cast<uint32_t>(days) * kSecondsPerDay);
    Save(true);
}

void PlayerProfile::addPiggyBankCoins(uint32_t coins) {
    // The bank stops at the largest amount its text keeps positive. A bank that some earlier
    // version left above that is not cut down.
    const uint32_t saved = getUIntValue(kPiggyBankKey, 0);
    if (saved >= kPiggyBankLimit) {
        return;
    }
    setUIntValue(kPiggyBankKey,
                 static_cast<uint32_t>(std::min<uint64_t>(uint64_t{saved} + coins, kPiggyBankLimit)));
}

uint32_t PlayerProfile::breakPiggyBank() {
    const uint32_t saved = getUIntValue(kPiggyBankKey, 0);
    setUIntValue(kPiggyBankKey, 0);
    return saved;
}

void PlayerProfile::generateRandomSlotsJackpot() {
    setUIntValue(kJackpotKey, kJackpotBase + casino::arc4random_uniform(kJackpotSpread));
}

uint32_t PlayerProfile::getSlotsJackpot() const {
    return getUIntValue(kJackpotKey, 0);
}

void PlayerProfile::addSlotsJackpot(uint32_t coins) {
    // Summed wide, so that a huge amount cannot wrap below the cap.
    const uint64_t sum = uint64_t{getSlotsJackpot()} + coins;
    if (sum <= kJackpotCap) {
        setUIntValue(kJackpotKey, static_cast<uint32_t>(sum));
    } else {
        generateRandomSlotsJackpot();
    }
}

uint32_t PlayerProfile::grabSlotsJackpot() {
    const uint32_t jackpot = getSlotsJackpot();
    generateRandomSlotsJackpot();
    return jackpot;
}

void PlayerProfile::addLeaderboardScore(int64_t coins) {
    if (coins < 0) {
        return;
    }
    const int64_t stored = getLeaderboardScore();
    const int64_t points = coins / kCoinsPerScorePoint;
    const int64_t score = stored > std::numeric_limits<int64_t>::max() - points
                              ? std::numeric_limits<int64_t>::max()
                              : stored + points;
    setLongValue(kScoreKey, score);
    // The game service takes a 32-bit score: a larger one is reported as the largest it can hold.
    const auto reported = static_cast<int32_t>(
        std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    AppManager::shared()->sendScore(reported, settings.leaderboardId);
    // Only the highest achievement reached is submitted.
    for (size_t n = kScoreThresholds.size(); n-- > 0;) {
        if (reported >= kScoreThresholds[n]) {
            AppManager::shared()->submitAchievement(settings.achievementIds[n]);
            break;
        }
    }
}

int64_t PlayerProfile::getLeaderboardScore() const {
    return getLongValue(kScoreKey, 0);
}

void PlayerProfile::setLeaderboardScore(int64_t score) {
    setLongValue(kScoreKey, score);
}

int64_t PlayerProfile::getOpenCountApp() const {
    return getLongValue(kOpenCountKey, 0);
}

void PlayerProfile::setOpenCountApp(int64_t count) {
    setLongValue(kOpenCountKey, count);
}

void PlayerProfile::addOpenCountApp(int64_t count) {
    setLongValue(kOpenCountKey, getOpenCountApp() + count);
}

int64_t PlayerProfile::getShowRateWhenSpinning(int32_t game) const {
    if (game < 0 || static_cast<size_t>(game) >= kRoundCounterKeys.size()) {
        return 0;
    }
    return getLongValue(kRoundCounterKeys[static_cast<size_t>(game)], 0);
}

void PlayerProfile::setShowRateWhenSpinning(int32_t game, int64_t count) {
    if (game >= 0 && static_cast<size_t>(game) < kRoundCounterKeys.size()) {
        setLongValue(kRoundCounterKeys[static_cast<size_t>(game)], count);
    }
}

void PlayerProfile::incrementWonCounter() {
    setUIntValue(kWonCounterKey, getUIntValue(kWonCounterKey, 0) + 1);
}
