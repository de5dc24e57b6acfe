/*
 * Ties the profile's named accessors to the string keys and texts they are stored under. A value
 * goes in through a setter and is read back as raw text with getStringValue, or goes in raw and is
 * read through the getter, so a renamed key or a narrower number type shows up. Only the message
 * test touches a file: it saves one profile and loads another from the same name.
 */
#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "ProfileTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace profiletest {
namespace {

TEST(Records, AccountTextsUseTheirKeys) {
    PlayerProfile profile;
    EXPECT_EQ(profile.getFBUserID(), "");
    profile.setUserName("n");
    profile.setEmail("e");
    profile.setPlayfabID("p");
    profile.setFBUserID("fi");
    profile.setFBUserName("fn");
    profile.setFBUserEmail("fe");
    profile.setFBUserPictureURL("fu");
    struct Case {
        const char* key;
        std::string read;
    } cases[] = {
        {"UserName", profile.getUserName()},
        {"UserEmail", profile.getEmail()},
        {"PlayfabID", profile.getPlayfabID()},
        {"FBUserID", profile.getFBUserID()},
        {"FBUserName", profile.getFBUserName()},
        {"FBUserEmail", profile.getFBUserEmail()},
        {"FBUserPictureURL", profile.getFBUserPictureURL()},
    };
    for (const auto& c : cases) {
        // The fallback "absent" differs from every text set above, so a key that was never written
        // cannot pass for a match.
        EXPECT_EQ(profile.getStringValue(c.key, "absent"), c.read) << c.key;
        EXPECT_NE(c.read, "");
    }
}

TEST(Records, FlagsCountTheirOwnValues) {
    PlayerProfile profile;
    EXPECT_FALSE(profile.isAlreadySignin());
    EXPECT_FALSE(profile.isFacebookPageLiked());
    EXPECT_FALSE(profile.isUserGivenRating());

    // Storing 2 separates a getter that accepts only 1 from one that accepts other non-zero values
    // too.
    profile.setUIntValue("isAlreadySignin", 2);
    profile.setUIntValue("FBPageLiked", 2);
    profile.setUIntValue("userGivenRating", 2);
    EXPECT_FALSE(profile.isAlreadySignin()) << "signing in counts only 1";
    EXPECT_TRUE(profile.isFacebookPageLiked());
    EXPECT_TRUE(profile.isUserGivenRating());

    profile.setAlreadySignin(true);
    EXPECT_TRUE(profile.isAlreadySignin());
    profile.setAlreadySignin(false);
    // Clearing the flag stores "0" and does not remove the key, otherwise the empty fallback would
    // come back.
    EXPECT_EQ(profile.getStringValue("isAlreadySignin", ""), "0");
    profile.setFacebookPageLiked();
    profile.setUserGivenRating();
    EXPECT_EQ(profile.getStringValue("FBPageLiked", ""), "1");
    EXPECT_EQ(profile.getStringValue("userGivenRating", ""), "1");
}

TEST(Records, RewardedVideoStates) {
    PlayerProfile profile;
    EXPECT_EQ(profile.typeRewardedPopupScreen(), 0u);
    profile.setRewardedPopupScreen(2);
    EXPECT_EQ(profile.typeRewardedPopupScreen(), 2u);
    // -1 is kept as signed text but read as an unsigned 32-bit number, where it wraps to
    // 4294967295.
    profile.setRewardedPopupScreen(-1);
    EXPECT_EQ(profile.getStringValue("RewardedPopupScreen", ""), "-1");
    EXPECT_EQ(profile.typeRewardedPopupScreen(), 4'294'967'295u);
}

TEST(Records, StatisticsAreSixtyFourBitTotals) {
    PlayerProfile profile;
    // Each amount fits in 32 bits but the sum does not: a 32-bit total would wrap to 3705032704.
    profile.statsAddBetAmount(GAME_SLOTS, 4'000'000'000u);
    profile.statsAddBetAmount(GAME_SLOTS, 4'000'000'000u);
    EXPECT_EQ(profile.getStringValue("STATS_TOTAL_BET_SLOTS", ""), "8000000000");
    EXPECT_EQ(profile.statsGetBetAmount(GAME_SLOTS), 8'000'000'000u);

    profile.statsAddWinAmount(GAME_BLACK_JACK, 7);
    EXPECT_EQ(profile.getStringValue("STATS_TOTAL_WIN_BLACK_JACK", ""), "7");
    EXPECT_EQ(profile.statsGetWinAmount(GAME_BLACK_JACK), 7u);
    EXPECT_EQ(profile.statsGetWinAmount(GAME_CAPSA), 0u);
}

TEST(Records, TournamentEntries) {
    PlayerProfile profile;
    profile.addCollectionItem("tournaments", "weekly", "3");
    profile.addCollectionItem("tournaments", "blank", "");
    struct Case {
        const char* id;
        uint32_t version;
        bool previous;
    } cases[] = {{"weekly", 4, true}, {"weekly", 3, false}, {"missing", 4, false}, {"blank", 4, false}};
    // "weekly" holds 3, so it counts as previous when asked about 4 but not about 3. An entry that
    // is missing or has a blank version does not count.
    for (const auto& c : cases) {
        EXPECT_EQ(profile.isPreviousTournamentStarted(c.id, c.version), c.previous)
            << c.id << " " << c.version;
    }
    // The value lies above 2147483647, so a signed 32-bit time could not hold it.
    profile.setWheelBonusTime(3'000'000'000u);
    EXPECT_EQ(profile.getWheelBonusTime(), 3'000'000'000u);
}

TEST_F(ProfileTest, ReadMessagesSurviveASave) {
    auto profile = makeProfile();
    profile->Load("profile.dat");
    EXPECT_FALSE(profile->getMessageRead("42"));
    profile->setMessageRead("42");
    EXPECT_TRUE(profile->getMessageRead("42"));
    EXPECT_EQ(profile->getStringValue("MSG:42", ""), "1");
    ASSERT_TRUE(profile->Save(true));

    // A second profile object does the reading, so the flag can only come from the file.
    auto reloaded = makeProfile();
    reloaded->Load("profile.dat");
    EXPECT_TRUE(reloaded->getMessageRead("42"));
    EXPECT_FALSE(reloaded->getMessageRead("43"));
}

} // namespace
} // namespace profiletest
