/*
 * Checks the small player card that is published as JSON: filling it from a profile or from plain
 * values, writing it and reading it back. The JSON carries level, gold and url but not the name,
 * so the name must survive both init() and fromJSONString(). Values too large for the signed
 * 32-bit fields stop at the limit.
 */
#include "Classes/Capsa/Rules/CapsaPlayer.h"
#include "Classes/Profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CapsaPlayer, CardOfAProfile) {
    PlayerProfile profile;
    profile.setLevel(7);
    profile.setCoins(125'000);
    CapsaPlayer player;
    player.m_name = "QW5u";
    player.init(profile);
    EXPECT_EQ(player.toJSONString(), "{\n\t\"level\":\t7,\n\t\"gold\":\t125000,\n\t\"url\":\t\"\"\n}");
    EXPECT_EQ(player.m_name, "QW5u");
}

// Coins arrive as unsigned 64-bit and the level as unsigned 32-bit, while the card holds both as
// int32_t. Without the clamp 3,000,000,000 coins would turn into a negative balance.
TEST(CapsaPlayer, PublishedBalanceSaturates) {
    CapsaPlayer player;
    player.init(3, 3'000'000'000ULL, "");
    EXPECT_EQ(player.m_gold, std::numeric_limits<int32_t>::max());
    player.init(3, std::numeric_limits<uint64_t>::max(), "");
    EXPECT_EQ(player.m_gold, std::numeric_limits<int32_t>::max());
    EXPECT_NE(player.toJSONString().find("\"gold\":\t2147483647,"), std::string::npos);
    player.init(std::numeric_limits<uint32_t>::max(), 0, "");
    EXPECT_EQ(player.m_level, std::numeric_limits<int32_t>::max());
}

TEST(CapsaPlayer, RoundTripKeepsTheName) {
    CapsaPlayer sent;
    sent.init(41, 2'147'483'647ULL, "https://example.org/p?id=\"7\"&s=\xC3\xA9");
    CapsaPlayer read;
    read.m_name = "Qm8=";
    read.fromJSONString(sent.toJSONString());
    EXPECT_EQ(read.m_level, 41);
    EXPECT_EQ(read.m_gold, 2'147'483'647);
    EXPECT_EQ(read.m_url, sent.m_url);
    EXPECT_EQ(read.m_name, "Qm8=");
}

// Each field is taken on its own: a missing key or a value of the wrong type keeps the old value,
// while its neighbours are still read. Numbers outside the int32_t range go to the nearer limit,
// and fractions are cut, so 12.9 is read as 12. A name in the text is ignored.
TEST(CapsaPlayer, ForeignTextsChangeOnlyWhatTheyCarryWell) {
    struct Row {
        const char* text;
        int32_t level;
        int32_t gold;
        const char* url;
    };
    // The card starts at level 5, gold 100 and url "u".
    const Row table[] = {
        {"", 5, 100, "u"},
        {"not json", 5, 100, "u"},
        {"[1, 2]", 5, 100, "u"},
        {"{\"level\": \"9\", \"gold\": null, \"url\": 3}", 5, 100, "u"},
        {"{\"level\": 9}", 9, 100, "u"},
        {"{\"gold\": 1e300, \"url\": \"v\", \"name\": \"x\"}", 5, 2'147'483'647, "v"},
        {"{\"gold\": -1e300}", 5, std::numeric_limits<int32_t>::min(), "u"},
        {"{\"gold\": 9007199254740993, \"level\": 12.9}", 12, 2'147'483'647, "u"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.text);
        CapsaPlayer player{"keep", 5, 100, "u"};
        player.fromJSONString(row.text);
        EXPECT_EQ(player.m_level, row.level);
        EXPECT_EQ(player.m_gold, row.gold);
        EXPECT_EQ(player.m_url, row.url);
        EXPECT_EQ(player.m_name, "keep");
    }
}

} // namespace
