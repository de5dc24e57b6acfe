/*
 * Pins the text formats that carry names, pings, invitations and chat pictures between players.
 * Most checks compare against literal strings rather than only running a text through its own
 * writer and reader, so a change made to both sides at once still fails. Malformed input is
 * covered too: the readers answer with std::nullopt, a clamped number or the text unchanged.
 */
#include "Classes/Capsa/Rules/OnlineNames.h"
#include "Classes/Profile/PlayerProfile.h"

#include <gtest/gtest.h>

namespace {

TEST(OnlineNames, PlainOnlineAndDisplayForms) {
    EXPECT_EQ(capsa::plainUserName(false, "Bo", "ABC", "Ann"), "Ann");
    EXPECT_EQ(capsa::onlineUserName("Ann"), "QW5u");
    EXPECT_EQ(capsa::displayUserName("QW5u"), "Ann");

    const std::string plain = capsa::plainUserName(true, "Bo", "ABC", "Ann");
    EXPECT_EQ(plain, "Bo@fbuser#!$ABC");
    EXPECT_EQ(capsa::onlineUserName(plain), "Qm9AZmJ1c2VyIyEkQUJD");
    EXPECT_EQ(capsa::displayUserName("Qm9AZmJ1c2VyIyEkQUJD"), "Bo");

    PlayerProfile profile;
    profile.setUserName("Ann");
    profile.setFBUserName("Bo");
    profile.setPlayfabID("ABC");
    // The FB user name alone does not select the long form; it takes the FB user ID, set on the
    // next line.
    EXPECT_EQ(capsa::plainUserName(profile), "Ann");
    profile.setFBUserID("1000042");
    EXPECT_EQ(capsa::plainUserName(profile), "Bo@fbuser#!$ABC");

    // The plain form counts up to its first zero byte.
    EXPECT_EQ(capsa::onlineUserName(std::string("Ann\0x", 5)), "QW5u");
    // Something that is not Base64 is shown as it came rather than as nothing.
    EXPECT_EQ(capsa::displayUserName("not base64!"), "not base64!");
}

TEST(OnlineNames, Base64) {
    // Lengths 1 to 4 cover both kinds of padding and none, and the bytes FF FE reach the '/' of
    // the alphabet.
    const std::pair<const char*, const char*> table[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFF\xFE", "//4="}};
    for (const auto& [plain, encoded] : table) {
        EXPECT_EQ(capsa::base64Encode(plain), encoded);
        EXPECT_EQ(capsa::base64Decode(encoded), plain);
    }
    // In order: a length that is no multiple of four, three padding signs, padding in the middle,
    // a sign outside the alphabet, and padding at the front.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v!A==", "=Zm9"}) {
        EXPECT_EQ(capsa::base64Decode(bad), std::nullopt) << bad;
    }
}

// The percent sign has to be escaped as well, or "a/b" and "a%2Fb" would end up as the same file
// name.
TEST(OnlineNames, FileSafeNamesStayInTheirFolder) {
    EXPECT_EQ(capsa::fileSafeName("QW5u"), "QW5u");
    EXPECT_EQ(capsa::fileSafeName("Ly4uL2V0Yw=="), "Ly4uL2V0Yw%3D%3D");
    EXPECT_EQ(capsa::fileSafeName("../../x/y"), "%2E%2E%2F%2E%2E%2Fx%2Fy");
    EXPECT_EQ(capsa::fileSafeName("a+b/c"), "a%2Bb%2Fc");
    EXPECT_EQ(capsa::fileSafeName(std::string("\0\xFF", 2)), "%00%FF");
    // Distinct names stay distinct.
    EXPECT_NE(capsa::fileSafeName("a/b"), capsa::fileSafeName("a%2Fb"));
}

TEST(OnlineNames, Ping) {
    const std::string ping = capsa::pingText("QW5u", 1767225600);
    EXPECT_EQ(ping, "#@monitor_user@#QW5u#@monitor_time@#1767225600");
    EXPECT_TRUE(capsa::isPing(ping));
    EXPECT_EQ(capsa::pingTime(ping), 1767225600);
    EXPECT_EQ(capsa::pingText("QW5u", -3), "#@monitor_user@#QW5u#@monitor_time@#-3");
    EXPECT_EQ(capsa::pingTime("#@monitor_user@#N#@monitor_time@#-3"), -3);
    // The number ends at the first character that is not a digit, and the first time marker
    // counts, so the later 5 is ignored. A number too large for int32_t is clamped to its maximum.
    EXPECT_EQ(capsa::pingTime("#@monitor_user@#N#@monitor_time@#12x#@monitor_time@#5"), 12);
    EXPECT_EQ(capsa::pingTime("#@monitor_user@#N#@monitor_time@#99999999999"), 2147483647);
    EXPECT_EQ(capsa::pingTime("#@monitor_user@#N"), std::nullopt);
    EXPECT_EQ(capsa::pingTime("hello #@monitor_user@#"), std::nullopt);
}

TEST(OnlineNames, Invitations) {
    EXPECT_EQ(capsa::invitationText("1001", 500), "#@inv@#1001#@deposite@#500");
    EXPECT_EQ(capsa::invitationText("1001", 0), "#@inv@#1001#@deposite@#0");
    const auto invitation = capsa::parseInvitation("#@inv@#1001#@deposite@#500");
    ASSERT_TRUE(invitation);
    EXPECT_EQ(invitation->roomId, "1001");
    EXPECT_EQ(invitation->stake, 500U);
    // A stake is unsigned: a negative one reads as 0 and one beyond 32 bits as 4294967295, while a
    // missing stake field rejects the whole invitation.
    EXPECT_EQ(capsa::parseInvitation("#@inv@#7#@deposite@#-500")->stake, 0U);
    EXPECT_EQ(capsa::parseInvitation("#@inv@#7#@deposite@#99999999999")->stake, 4294967295U);
    EXPECT_EQ(capsa::parseInvitation("#@inv@#7#@deposite@#1#@deposite@#2")->stake, 1U);
    EXPECT_EQ(capsa::parseInvitation("#@inv@#1001"), std::nullopt);
    EXPECT_EQ(capsa::parseInvitation("#@acp@#"), std::nullopt);
}

TEST(OnlineNames, ChatPictures) {
    const std::string path = "ui/Capsa/chatemoji/emoji/emoji_07.png";
    EXPECT_EQ(capsa::chatPictureText(path), "#chatemoji" + path);
    EXPECT_EQ(capsa::chatPicturePath("#chatemoji" + path), path);
    EXPECT_EQ(capsa::chatPicturePath("hello"), std::nullopt);
    EXPECT_EQ(capsa::ChatPictureMarker.size(), 10U);
}

} // namespace
