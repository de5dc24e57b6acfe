/*
 * Pins how PlayerProfile keeps its values in memory, without a host or a folder. Numbers are held
 * as text: the typed setters write the same text that getStringValue() shows, and the typed
 * getters parse it again. Collections are named maps of text beside these values, and a copied
 * profile carries both. A balance watcher hears of changes to coins and gems, with the operation
 * and the text before and after.
 */
#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(PlayerProfileStore, NumberFamiliesKeepTheirTextForms) {
    PlayerProfile profile;
    // 32-bit unsigned values are stored as signed text: 4,000,000,000 - 4,294,967,296 =
    // -294,967,296. The getter turns this back, so the round trip holds. The 64-bit unsigned
    // family keeps its unsigned text.
    profile.setUIntValue("u", 4'000'000'000u);
    profile.setUIntValue("u3", 3'000'000'000u);
    profile.setLongValue("l", -5);
    profile.setULongLongValue("ull", 18'446'744'073'709'551'615ull);
    struct Case {
        const char* key;
        const char* text;
    } cases[] = {{"u", "-294967296"}, {"u3", "-1294967296"}, {"l", "-5"}, {"ull", "18446744073709551615"}};
    for (const auto& c : cases) {
        EXPECT_EQ(profile.getStringValue(c.key, "absent"), c.text) << c.key;
    }
    EXPECT_EQ(profile.getUIntValue("u", 0), 4'000'000'000u);
    EXPECT_EQ(profile.getUIntValue("u3", 0), 3'000'000'000u);
    EXPECT_EQ(profile.getLongValue("l", 0), -5);
    EXPECT_EQ(profile.getULongLong("ull", 0), 18'446'744'073'709'551'615ull);
}

TEST(PlayerProfileStore, GettersParseLikeTheCLibrary) {
    PlayerProfile profile;
    struct Case {
        const char* text;
        uint32_t asUInt;
        int64_t asLong;
        uint64_t asULongLong;
    } cases[] = {
        {"", 7, 7, 7}, // an empty text reads as the default
        {"12abc", 12, 12, 12},
        {"abc", 0, 0, 0},
        {"-1", 4'294'967'295u, -1, 18'446'744'073'709'551'615ull},
        {"4000000000", 4'000'000'000u, 4'000'000'000, 4'000'000'000},
    };
    for (const auto& c : cases) {
        // Each text goes through the three number getters with the default 7, so a 7 shows that
        // the default was used and a 0 that no digits were found. Parsing stops at the first
        // character that is no digit, and "-1" wraps to the largest value in the unsigned getters.
        profile.setStringValue("k", c.text);
        EXPECT_EQ(profile.getUIntValue("k", 7), c.asUInt) << '"' << c.text << '"';
        EXPECT_EQ(profile.getLongValue("k", 7), c.asLong) << '"' << c.text << '"';
        EXPECT_EQ(profile.getULongLong("k", 7), c.asULongLong) << '"' << c.text << '"';
    }
    profile.setStringValue("empty", "");
    // For getStringValue() an empty text is a value like others; only an absent key gives the
    // default. The number getters above treat the two alike.
    EXPECT_EQ(profile.getStringValue("empty", "default"), "");
    EXPECT_EQ(profile.getStringValue("absent", "default"), "default");
    EXPECT_EQ(profile.getUIntValue("absent", 9), 9u);
}

TEST(PlayerProfileStore, Collections) {
    PlayerProfile profile;
    // Reading, asking and removing work on a collection that nobody has made yet. An absent item
    // reads as empty text, so hasCollectionItem() is the way to ask whether it is there.
    EXPECT_EQ(profile.getCollectionItem("invites", "a"), "");
    EXPECT_FALSE(profile.hasCollectionItem("invites", "a"));
    profile.removeCollectionItem("invites", "a");

    profile.addCollectionItem("invites", "a", "1");
    // Adding under a name already held replaces the item.
    profile.addCollectionItem("invites", "a", "2");
    profile.addCollectionItem("invites", "b", "3");
    EXPECT_TRUE(profile.hasCollectionItem("invites", "a"));
    EXPECT_EQ(profile.getCollectionItem("invites", "a"), "2");
    profile.removeCollectionItem("invites", "a");
    EXPECT_FALSE(profile.hasCollectionItem("invites", "a"));

    // getCollection() makes an absent collection and gives access to the stored map itself, so
    // writing through the result changes the profile.
    profile.getCollection("rewarded")["x"] = "in place";
    EXPECT_EQ(profile.getCollectionItem("rewarded", "x"), "in place");
    profile.removeCollection("rewarded");
    EXPECT_FALSE(profile.hasCollectionItem("rewarded", "x"));
}

TEST(PlayerProfileStore, CopyIsASnapshot) {
    PlayerProfile profile;
    profile.setStringValue("UserName", "ann");
    profile.addCollectionItem("tournaments", "t", "1");
    PlayerProfile snapshot(profile);
    profile.setStringValue("UserName", "bob");
    profile.removeCollection("tournaments");
    EXPECT_EQ(snapshot.getUserName(), "ann");
    EXPECT_EQ(snapshot.getCollectionItem("tournaments", "t"), "1");
}

TEST(PlayerProfileStore, InstanceIsOne) {
    EXPECT_NE(PlayerProfile::getInstance(), nullptr);
    EXPECT_EQ(PlayerProfile::getInstance(), PlayerProfile::getInstance());
}

TEST(PlayerProfileStore, BalanceWatcherHearsEveryChangeWithItsOperation) {
    PlayerProfile profile;
    profile.setCoins(100);
    profile.setGems(5);
    std::vector<std::string> heard;
    // Set after the opening balances, so 100 and 5 are not told themselves but appear as the first
    // "before" texts.
    profile.setBalanceWatcher([&](const PlayerProfile::BalanceChange& change) {
        heard.push_back(change.currency + " " + change.operation + " " + change.before + " " + change.after);
    });
    profile.addCoins(50);
    profile.deductCoins(500); // refused: nothing changes, nothing is told
    profile.deductCoins(30);
    // Adding nothing leaves the balance as it was, and the watcher stays silent.
    profile.addGems(0);
    profile.deductGems(2);
    // Writing a balance's key directly counts as a balance change, told under "value"; other keys
    // are not reported.
    profile.setStringValue("UserCoins", "7");
    profile.setStringValue("Other", "7");

    // A copy keeps no watcher: the online game's snapshot changes nothing the ledger sees.
    PlayerProfile snapshot(profile);
    snapshot.addCoins(1);

    // A serialization with other balances is told once per currency, under reinitWithData.
    PlayerProfile source;
    // Only coins are set in source, so the gems become absent and their last line ends in an empty
    // "after" text.
    source.setCoins(9);
    DataBuffer buffer;
    source.serialize(buffer);
    // Writing left the cursor behind the last byte; reading has to start from the first.
    buffer.seekTo(0);
    ASSERT_TRUE(profile.reinitWithData(&buffer));

    const std::vector<std::string> expected{
        "coins addCoins 100 150", "coins deductCoins 150 120", "gems deductGems 5 3",
        "coins value 120 7",      "coins reinitWithData 7 9",  "gems reinitWithData 3 ",
    };
    EXPECT_EQ(heard, expected);
}

} // namespace
