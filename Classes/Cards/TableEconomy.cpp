/*
 * Books what a card table's rounds do to the player's profile and shows the related popups.
 * takeStake and settle record statistics, work out experience and pass both coins and experience
 * to book, which adds any level-up bonus. moveCoins goes around book, so it moves the balance
 * alone. The profile is saved by settle, after its booking.
 */
#include "Classes/Cards/TableEconomy.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/CongratulationsView.h"
#include "Classes/Shell/RatemeAlert.h"
#include "Classes/Shell/RewardsAlert.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/CompositeActions.h"
#include "platform/engine/InstantActions.h"
#include "platform/engine/IntervalActions.h"
#include "platform/engine/Label.h"
#include "platform/engine/Picture.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {
constexpr int32_t kNoticeZ = 100;
constexpr int32_t kShopZ = 1000;
constexpr float kNoticeFade = 0.2f;
constexpr float kNoticeHold = 1.3f;
constexpr float kNoticeTextSize = 36;
constexpr float kNoticeTextWidth = 0.8f;

// Experience is reckoned from a signed 32-bit amount.
int32_t clampCoins(int64_t coins) {
    // Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(coins, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

void TableEconomy::book(BaseScene& table, int64_t coins, int64_t experience) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    // Experience can be summed from several stakes in 64 bits, so it is capped before narrowing.
    const int32_t xp =
        static_cast<int32_t>(std::min<int64_t>(experience, std::numeric_limits<int32_t>::max()));
    // Asked before the experience is added, since the answer decides the bonus booked in the same
    // call.
    const bool levelUp = profile.isExperienceEnoughForLevelUp(xp);
    if (levelUp) {
        // The bonus scales with the level being reached: going from level 4 to 5 pays five times
        // the profile's bonus.
        coins += static_cast<int64_t>(profile.getLevel() + 1) * profile.getLevelUpBonus();
    }
    // A negative amount is raised to 0 first, as the unsigned cast would turn it into a huge gain.
    table.increasePlayerValues(coins, 0, static_cast<uint32_t>(std::max(xp, 0)), levelUp);
    // The celebration reads the level and the bonus, so it comes after they were booked.
    if (levelUp) {
        if (Ref<CongratulationsView> view = CongratulationsView::create(CongratulationsView::LevelUp, {})) {
            view->show(&table);
        }
    }
}

void TableEconomy::takeStake(BaseScene& table, const std::string& game, int32_t stake) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    // The stake must not be negative, because it is cast to unsigned here and for the piggy bank.
    // The balance change below is the negated stake.
    profile.statsAddBetAmount(game, static_cast<uint32_t>(stake));
    profile.addPiggyBankCoins(static_cast<uint32_t>(PIGGY_BANK_PROCENT * static_cast<float>(stake)));
    book(table, -int64_t{stake}, PlayerProfile::getExperienceForCoins(stake));
}

void TableEconomy::moveCoins(BaseScene& table, int32_t coins) {
    // Earns no experience and cannot raise the level; for coins that only change hands.
    table.increasePlayerValues(coins, 0, 0, false);
}

void TableEconomy::settle(BaseScene& table, const std::string& game, int32_t credit, int32_t won,
                          int64_t lostExperienceCoins) {
    // The lost coins become a single experience entry; zero or less leaves the list empty and
    // earns nothing.
    std::vector<int32_t> stakes;
    if (lostExperienceCoins > 0) {
        stakes.push_back(clampCoins(lostExperienceCoins));
    }
    settle(table, game, credit, won, stakes);
}

void TableEconomy::settle(BaseScene& table, const std::string& game, int32_t credit, int32_t won,
                          const std::vector<int32_t>& experienceStakes) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    int64_t xp = 0;
    if (won > 0) {
        // Winnings feed statistics and experience only, while credit is what reaches the balance.
        // A stake of 100 won at 1:1 comes in as credit 200 and won 100.
        profile.statsAddWinAmount(game, static_cast<uint32_t>(won));
        xp = PlayerProfile::getExperienceForCoins(won);
    }
    for (int32_t stake : experienceStakes) {
        if (stake > 0) {
            xp += PlayerProfile::getExperienceForCoins(stake);
        }
    }
    book(table, credit, xp);
    profile.Save(true);
}

void TableEconomy::pacePopups(Node& table, int32_t ratingIndex) {
    // Wraps to 0 at the end of the cycle, so the video offer comes up once per cycle.
    spinningCount = (spinningCount + 1) % PopupCycle;
    PlayerProfile& profile = *PlayerProfile::getInstance();
    if (spinningCount == VideoOfferAt) {
        if (Ref<RewardsAlert> alert = RewardsAlert::create(MCONSTANTS_TEXT_RATEME)) {
            alert->show(&table);
        }
    } else if (spinningCount == RatingAt && profile.getShowRateWhenSpinning(ratingIndex) == 0) {
        // Marked before the alert is created, so this index is asked only once even if no alert
        // comes back.
        profile.setShowRateWhenSpinning(ratingIndex, 1);
        if (Ref<RatemeAlert> alert = RatemeAlert::create(MCONSTANTS_TEXT_RATEME)) {
            alert->show(&table);
        }
    }
}

void TableEconomy::showNotEnough(Node& table) {
    // Placed relative to the table's own order, so the shop stays above it wherever the table
    // sits.
    callService(shellServices().showShop, "The shop", &table, table.getLocalZOrder() + kShopZ);
    if (Ref<RewardsAlert> alert = RewardsAlert::create(MCONSTANTS_TEXT_RATEME)) {
        alert->show(&table);
    }
}

void TableEconomy::showNotice(Node& table, const std::string& text) {
    Ref<Picture> back = Picture::create("ui/Roulette/result_back.png");
    back->setOpacity(0);
    // Lets the label fade together with its background, which alone runs the actions.
    back->setCascadeOpacityEnabled(true);
    const Size size = table.getContentSize();
    back->setPosition(size.width / 2, size.height / 2);
    table.addChild(back, kNoticeZ);
    const Size backSize = back->getContentSize();
    Ref<Label> label = Label::createWithTTF(text, "fonts/Berlin.ttf", kNoticeTextSize, {}, TextAlign::Center,
                                            VerticalAlign::Center);
    // Wraps long text at 80 percent of the background's width.
    label->setMaxLineWidth(backSize.width * kNoticeTextWidth);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(backSize.width / 2, backSize.height / 2);
    back->addChild(label);
    // Visible for 0.2 + 1.3 + 0.2 = 1.7 seconds. RemoveSelf must come last: it takes the
    // background and its label off the table, so notices do not pile up.
    back->runAction(Sequence::create({FadeIn::create(kNoticeFade), DelayTime::create(kNoticeHold),
                                      FadeOut::create(kNoticeFade), RemoveSelf::create()}));
}
