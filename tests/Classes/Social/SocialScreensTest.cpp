/*
 * Tests the friends screens' number and time texts, the collecting of gifts, and the rewarded
 * share with its cooldown. The tests press real buttons and then read the profile's coins and
 * stored values, the cloud save counter and the calls recorded for the host. Shares end only when
 * ShareManager's completePendingShare is called, which lets a test close the popup or start
 * another share in between.
 */
#include "tests/Classes/Social/SocialTestSupport.h"

#include "Classes/Social/FacebookAddFriendsPopup.h"
#include "Classes/Social/FriendsItem.h"
#include "Classes/Social/ShareManager.h"
#include "hostbridge/HostAnswers.h"
#include "platform/engine/Scene.h"

#include <gmock/gmock.h>

using socialtest::SocialTest;

namespace {

// The unit follows from the exact value and only then is the number rounded, halves upward. 999500
// is below a million, so it stays in thousands: 999.5 becomes "1000K", not "1M". Likewise 2500000
// gives 2.5 and so "3M".
TEST(FriendsItemNumbers, CompactTextChoosesTheUnitBeforeRounding) {
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0"},        {999, "999"},         {1000, "1K"},       {1499, "1K"},
        {1500, "2K"},    {999499, "999K"},     {999500, "1000K"},  {1000000, "1M"},
        {2500000, "3M"}, {999999999, "1000M"}, {1000000000, "1B"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FriendsItem::getCompactNumberString(value), text) << value;
    }
}

// Hours aren't wrapped at a day: 360000 / 3600 = 100 gives three digits. 3661 is one hour, one
// minute and one second.
TEST(ConnectPopupTime, CountdownText) {
    const std::pair<uint32_t, const char*> cases[] = {{28800, "08:00:00"},
                                                      {3661, "01:01:01"},
                                                      {59, "00:00:59"},
                                                      {32400, "09:00:00"},
                                                      {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(FacebookAddFriendsPopup::getTimeString(seconds), text) << seconds;
    }
}

class SocialScreensTest : public SocialTest {
protected:
    // Only the state differs between tiles: 1 is a friend with a gift to collect, while 0 and 2
    // offer nothing. The id "2" is the one the gift entry is stored under.
    static PlayfabHelper::FriendInfo friendInState(int32_t state) {
        return PlayfabHelper::FriendInfo{std::string("Bruno"), std::string("2"), {}, 0, 0, state};
    }
};

TEST_F(SocialScreensTest, AGiftIsPaidOnceByItsButtonAndCollectAll) {
    profile().addCollectionItem("rewarded", "2", "");
    auto tile = FriendsItem::create(friendInState(1));
    ASSERT_TRUE(tile);
    auto* collect = tile->getChildByName<engine::Button>("collect");
    ASSERT_NE(collect, nullptr);
    press(collect);
    // Stands for collect-all reaching a tile whose button was already pressed. It must add
    // nothing: coins stay at 10000 and there is one cloud save.
    tile->CollectReward();
    EXPECT_EQ(profile().getCoins(), 10000u);
    EXPECT_FALSE(profile().hasCollectionItem("rewarded", "2"));
    EXPECT_FALSE(collect->isEnabled());
    EXPECT_EQ(cloudSaves, 1);
}

TEST_F(SocialScreensTest, InvitationsAndPlainFriendsHaveNothingToCollect) {
    for (int32_t state : {0, 2}) {
        auto tile = FriendsItem::create(friendInState(state));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->getChildByName("collect"), nullptr);
        // Collect-all may also reach tiles without a gift, so the call must be harmless there: no
        // coins and no save.
        tile->CollectReward();
    }
    EXPECT_EQ(profile().getCoins(), 0u);
    EXPECT_EQ(cloudSaves, 0);
}

TEST_F(SocialScreensTest, ShareButtonFollowsTheCooldown) {
    const uint32_t now = static_cast<uint32_t>(host->now);
    struct Case {
        uint32_t lastShare;
        bool enabled;
    };
    // Never shared; the cooldown ends exactly now; an hour is left.
    for (const Case& c : {Case{0, true}, Case{now - 28800, true}, Case{now - 25200, false}}) {
        // The time of the last share is stored before the popup is made, as the button, label and
        // timer are checked right after creation. The cooldown is 28800 seconds; a share 25200 ago
        // leaves 3600, shown as "01:00:00".
        profile().setUIntValue(FacebookAddFriendsPopup::LastShareKey, c.lastShare);
        auto popup = FacebookAddFriendsPopup::create("");
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->getShareButton()->isEnabled(), c.enabled) << c.lastShare;
        EXPECT_EQ(popup->getTimerLabel()->isVisible(), !c.enabled);
        EXPECT_EQ(popup->isScheduled(FacebookAddFriendsPopup::TimerKey), !c.enabled);
        if (!c.enabled) {
            EXPECT_EQ(popup->getTimerLabel()->getString(), "01:00:00");
        }
    }
}

TEST_F(SocialScreensTest, AShareReportedAfterThePopupHasGoneIsStampedAndPaidOnce) {
    auto scene = engine::Scene::create();
    run(scene);
    {
        // The popup's Ref ends with this block, so afterwards the test no longer keeps the popup
        // alive while the share is still open.
        auto popup = FacebookAddFriendsPopup::create("");
        popup->show(scene.get());
        auto* share = popup->getShareButton();
        press(share);
    }
    stepSeconds(1);
    EXPECT_EQ(sceneChild<FacebookAddFriendsPopup>(), nullptr);
    ASSERT_EQ(callsOf("shareURLFacebook"), 1u);
    // The reward and the time stamp must come from the pending share itself, since the popup is no
    // longer in the scene. The second call returns false because completing uses the share up.
    EXPECT_TRUE(ShareManager::getInstance()->completePendingShare());
    EXPECT_FALSE(ShareManager::getInstance()->completePendingShare());
    EXPECT_EQ(profile().getCoins(), 10000u);
    EXPECT_EQ(profile().getUIntValue(FacebookAddFriendsPopup::LastShareKey, 0),
              static_cast<uint32_t>(host->now));
}

TEST_F(SocialScreensTest, OnlyTheLatestOfTwoSharesCompletes) {
    int32_t first = 0;
    int32_t second = 0;
    ShareManager::getInstance()->shareURLFacebook(
        "page", [&](bool) { ++first; }, "");
    ShareManager::getInstance()->shareURLFacebook(
        "page", [&](bool) { ++second; }, "");
    // There is room for one pending share, so the second request has pushed out the first, whose
    // continuation is never run.
    EXPECT_TRUE(ShareManager::getInstance()->completePendingShare());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    social().missing.insert("shareURLFacebook");
    ShareManager::getInstance()->shareURLFacebook(
        "page", [&](bool) { ++first; }, "");
    // A share the host can't start leaves nothing pending, so no later completion could pay for
    // it.
    EXPECT_FALSE(ShareManager::getInstance()->hasPendingShare());
}

} // namespace
