// The upload of the profile and the adopt-or-keep decision over a downloaded copy.

#include "tests/Classes/Backend/PlayfabTestSupport.h"

#include "Classes/Profile/DataBuffer.h"

#include <fastlz.h>

namespace playfabtest {
namespace {

// Logs in straight at the backend, past the wrapper under test, so reading the version moves
// neither the local profile nor the event counters.
uint32_t serverVersion(backend::test::TestBackend& backend) {
    return backend.call("LoginWithAndroidDeviceID", R"({"AndroidDeviceId":"device-one"})")
        .json["InfoResultPayload"]["UserDataVersion"]
        .GetUint();
}

TEST_F(PlayfabTest, UploadsTheNewestSnapshotAtMostEveryThreeSeconds) {
    ASSERT_TRUE(loginWithDevice());
    settle();
    // The baseline is read after settle(), so the upload that the login itself makes is already
    // counted in it.
    const uint32_t first = serverVersion(backend);

    // Two saves a second apart after a quiet spell: the first goes at once, the second waits.
    host->now += 10;
    profile().setCoins(1);
    profile().Save(true);
    host->now += 1;
    profile().setCoins(2);
    profile().Save(true);
    // The second save came 1 s after the first, so it is held back until the clock and update()
    // let it go.
    EXPECT_TRUE(playfab().hasPendingUpload());
    settle();
    // One version up, not two: the snapshot with 1 coin was stored and the one with 2 coins is
    // still waiting.
    EXPECT_EQ(serverVersion(backend), first + 1);

    // With the first upload at second 10 and the second save at 11, this update runs at 12, two
    // seconds after the upload, and must hold back. The next one runs at 13, exactly three seconds
    // after, and must send.
    host->now += 1;
    playfab().update();
    EXPECT_TRUE(playfab().hasPendingUpload());
    host->now += 1;
    playfab().update();
    EXPECT_FALSE(playfab().hasPendingUpload());
    settle();
    EXPECT_EQ(serverVersion(backend), first + 2);
    EXPECT_EQ(profile().getDataVersion(), first + 2);
    const backend::test::Reply account = serverAccount("device-one");
    EXPECT_STREQ(account.json["InfoResultPayload"]["UserData"]["UserCoins"]["Value"].GetString(), "2");
}

TEST_F(PlayfabTest, NothingIsUploadedBetweenALoginAndItsMerge) {
    ASSERT_TRUE(loginWithDevice());
    settle();
    const uint32_t before = serverVersion(backend);
    host->now += 10;
    // The login is started but not awaited, so the save and the update below fall between its
    // request and its answer.
    playfab().LoginWithDeviceID();
    profile().Save(true);
    playfab().update();
    // Ten seconds have passed since the last upload, so the interval can't be what holds this
    // snapshot back; the unfinished login is.
    EXPECT_TRUE(playfab().hasPendingUpload());
    ASSERT_TRUE(awaitLoginOutcome());
    // Whatever is still waiting goes up once the interval has passed.
    host->now += 3;
    playfab().update();
    settle();
    // One upload, of the login's own save, after the merge; the snapshot of the profile that the
    // login might have replaced never went up.
    EXPECT_EQ(serverVersion(backend), before + 1);
}

// Builds the key and value record that a login would bring. An empty coins or experience argument
// leaves its key out altogether, which lets a test tell a missing plain value from an unreadable
// one.
PlayfabHelper::UserData remoteRecord(const PlayerProfile& source, const std::string& coins,
                                     const std::string& experience) {
    PlayfabHelper::UserData data{{"progress", progressOf(source)}, {"UserLevel", "3"}};
    if (!coins.empty()) {
        data["UserCoins"] = coins;
    }
    if (!experience.empty()) {
        data["UserExperience"] = experience;
    }
    return data;
}

// A copy whose serialization holds 111 coins and 400 experience.
PlayerProfile remoteSource() {
    PlayerProfile source;
    source.setDefaults();
    source.setCoins(111);
    source.setExperience(400);
    source.setStringValue("marker", "remote");
    return source;
}

// The local version is 10 throughout. Version 12 with 500 experience loses to the local 600, while
// 600 against 600 is enough. Version 10 is not newer, so even 900 experience doesn't help. With
// force set, version 3 with 100 experience is adopted although it fails both conditions.
TEST_F(PlayfabTest, TheDecisionAdoptsOnlyANewerCopyWithAtLeastTheLocalExperience) {
    struct Case {
        const char* name;
        bool force;
        uint32_t remoteVersion;
        std::string remoteExperience;
        uint32_t localExperience;
        bool adopted;
    };
    const Case cases[] = {
        {"newer with less experience", false, 12, "500", 600, false},
        {"newer with equal experience", false, 12, "600", 600, true},
        {"same version", false, 10, "900", 600, false},
        {"another account's older copy", true, 3, "100", 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The local state is set again for each case because an adopted copy has overwritten the
        // marker, the balance and the version of the round before.
        profile().setStringValue("marker", "local");
        profile().setCoins(999);
        profile().setExperience(c.localExperience);
        profile().setDataVersion(10);
        // The copy holds 111 coins inside and the plain value says 222, so the balance afterwards
        // tells which source was used: 999 local, 111 copy, 222 plain value.
        playfab().onUserDataReceived(remoteRecord(remoteSource(), "222", c.remoteExperience), c.remoteVersion,
                                     c.force);
        // Sync has to be on whichever way the decision went, or later saves would not reach the
        // server.
        EXPECT_TRUE(playfab().isSyncEnabled());
        EXPECT_EQ(profile().getStringValue("marker", ""), c.adopted ? "remote" : "local");
        if (c.adopted) {
            // The plain values win over the copy's own, and the copy's version is taken.
            EXPECT_EQ(profile().getCoins(), 222u);
            EXPECT_EQ(profile().getExperience(), static_cast<uint32_t>(std::stoul(c.remoteExperience)));
            EXPECT_EQ(profile().getDataVersion(), c.remoteVersion);
        } else {
            EXPECT_EQ(profile().getCoins(), 999u);
            EXPECT_EQ(profile().getDataVersion(), 10u);
        }
    }
}

// "12abc" must not pass as 12: a value that is a number only at its start counts as unreadable,
// and the copy's 111 coins stay.
TEST_F(PlayfabTest, MissingOrUnreadablePlainValuesLeaveTheCopysOwn) {
    for (const std::string& coins : {std::string(), std::string("12abc")}) {
        SCOPED_TRACE(coins);
        // Going back to 999 in each round makes the 111 below prove that this round's copy was
        // taken, not the previous one's.
        profile().setCoins(999);
        profile().setExperience(0);
        playfab().onUserDataReceived(remoteRecord(remoteSource(), coins, ""), 50, true);
        EXPECT_EQ(profile().getStringValue("marker", ""), "remote");
        EXPECT_EQ(profile().getCoins(), 111u);
        EXPECT_EQ(profile().getExperience(), 400u);
    }
}

TEST_F(PlayfabTest, ACopyThatExpandsFarIsStillTaken) {
    PlayerProfile source = remoteSource();
    // The keys run from entry1000 to entry1399, and their values alone come to 80,000 bytes of one
    // repeated letter, which packs very tightly.
    for (int i = 0; i < 400; ++i) {
        source.addCollectionItem("history", "entry" + std::to_string(1000 + i), std::string(200, 'x'));
    }
    DataBuffer plain;
    source.serialize(plain);
    std::vector<unsigned char> packed(plain.getSize() * 2);
    const int size =
        fastlz_compress_level(2, plain.getData(), static_cast<int>(plain.getSize()), packed.data());
    // Guards the fixture itself: if the state packed less tightly, the test would pass without
    // trying a large expansion.
    ASSERT_GT(plain.getSize(), static_cast<uint32_t>(size) * 7)
        << "the fixture must expand more than 7 times";

    playfab().onUserDataReceived(remoteRecord(source, "5", "400"), 1, true);
    // entry1399 is the last item added, so finding it whole shows that the expanded copy was not
    // cut short.
    EXPECT_EQ(profile().getCollectionItem("history", "entry1399"), std::string(200, 'x'));
    EXPECT_EQ(profile().getCoins(), 5u);
}

// Force is set and version 99 is high, so neither the version nor the experience can be the reason
// for keeping the local profile; the copy has to fail at decoding.
TEST_F(PlayfabTest, CopiesThatDoNotDecodeLeaveTheLocalProfile) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"not Base64", "@@@not base64@@@"},
        {"not FastLZ", "//////////////////////8="},
        {"empty", ""},
    };
    for (const auto& [name, progress] : cases) {
        SCOPED_TRACE(name);
        profile().setStringValue("marker", "local");
        playfab().onUserDataReceived({{"progress", progress}, {"UserCoins", "1"}}, 99, true);
        EXPECT_EQ(profile().getStringValue("marker", ""), "local");
        EXPECT_TRUE(playfab().isSyncEnabled());
    }
    // Without a copy at all nothing changes either.
    playfab().onUserDataReceived({{"UserCoins", "1"}}, 99, true);
    EXPECT_EQ(profile().getStringValue("marker", ""), "local");
}

} // namespace
} // namespace playfabtest
