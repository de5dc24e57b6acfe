/*
 * Fixes the byte layout of a saved profile and what loading, saving and adopting a cloud copy do
 * with it. Bytes are put together by hand with the append helpers, then either passed straight to
 * reinitWithData through reinit, or enciphered and written as profile.dat for Load to read.
 * Results are compared as plain serializations from stateOf, so bytes read from the file go
 * through encipher once more first. Save is refused until Load has run, which is why the tests
 * load even when no file exists yet.
 */
#include "Classes/Profile/DataBuffer.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Profile/RC4.h"
#include "ProfileTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace profiletest {
namespace {

using ::testing::ElementsAreArray;

using Bytes = std::vector<unsigned char>;

// Serializations written out by hand.
void append(Bytes& out, std::initializer_list<unsigned char> bytes) {
    out.insert(out.end(), bytes);
}
// Four bytes, lowest first: 1 becomes 1, 0, 0, 0.
void appendCount(Bytes& out, uint32_t count) {
    append(out, {static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
                 static_cast<unsigned char>(count >> 16), static_cast<unsigned char>(count >> 24)});
}
// A two-byte length, low byte first, then the characters without a terminator. The length keeps
// only the low 16 bits, so text must stay below 65536 bytes.
void appendString(Bytes& out, const std::string& text) {
    append(out, {static_cast<unsigned char>(text.size()), static_cast<unsigned char>(text.size() >> 8)});
    out.insert(out.end(), text.begin(), text.end());
}

bool reinit(PlayerProfile& profile, const Bytes& bytes) {
    DataBuffer buffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return profile.reinitWithData(&buffer);
}

// Skips the version byte, which stays plain in the file, and runs the cipher over the rest. RC4 is
// its own inverse, so the same call turns file bytes back into the plain serialization. The input
// must hold at least the version byte, and the key is the one from the default settings.
Bytes encipher(Bytes bytes) {
    RC4 cipher(ProfileSettings{}.cipherKey.c_str());
    cipher.Encode(reinterpret_cast<char*>(bytes.data() + 1), static_cast<int>(bytes.size() - 1));
    return bytes;
}

// Version 4, a value count of 1, the key "A" and the value "1" each behind a two-byte length, then
// a collection count of 0: 1 + 4 + 3 + 3 + 4 = 15 bytes.
const Bytes kOneValue{4, 1, 0, 0, 0, 1, 0, 'A', 1, 0, '1', 0, 0, 0, 0};

TEST_F(ProfileTest, OneValueSerializesToFifteenBytes) {
    PlayerProfile profile;
    profile.setStringValue("A", "1");
    EXPECT_THAT(stateOf(profile), ElementsAreArray(kOneValue));

    PlayerProfile read;
    // Must be gone after the read, as the new values replace the old set and are not merged into
    // it.
    read.setStringValue("stale", "x");
    ASSERT_TRUE(reinit(read, kOneValue));
    EXPECT_THAT(stateOf(read), ElementsAreArray(kOneValue));
}

TEST_F(ProfileTest, SavedFileIsTheEncipheredSerialization) {
    auto profile = makeProfile();
    profile->Load("profile.dat");
    profile->addCollectionItem("tournaments", "t1", "3");
    // Save stamps the profile with the host's clock, and the stamp has to come back from the file
    // below.
    host->now = 1'234'567;
    ASSERT_TRUE(profile->Save(false));
    EXPECT_EQ(profile->getTimestamp(), 1'234'567u);

    const Bytes file = readFile(folder.file("profile.dat"));
    ASSERT_GT(file.size(), 1u);
    EXPECT_EQ(file[0], 4) << "the version byte stays plain";
    EXPECT_NE(file, stateOf(*profile));
    EXPECT_EQ(encipher(file), stateOf(*profile));
    EXPECT_FALSE(fileExists(folder.file("profile.dat.tmp")));

    auto loaded = makeProfile();
    loaded->Load("profile.dat");
    EXPECT_EQ(stateOf(*loaded), stateOf(*profile));
    EXPECT_EQ(loaded->getTimestamp(), 1'234'567u);
    EXPECT_EQ(loaded->getCollectionItem("tournaments", "t1"), "3");
}

TEST_F(ProfileTest, OlderVersionsReadWhatTheyHold) {
    // Version 2 ends after its values; it has no collection count.
    Bytes version2{2};
    appendCount(version2, 1);
    appendString(version2, "A");
    appendString(version2, "1");

    // Version 3 adds collections but lists only item ids, so "t1" and "t2" follow each other with
    // no value between them and later read back as empty strings.
    Bytes version3{3};
    appendCount(version3, 0);
    appendCount(version3, 1);
    appendString(version3, "tournaments");
    appendCount(version3, 2);
    appendString(version3, "t1");
    appendString(version3, "t2");

    PlayerProfile profile;
    profile.setStringValue("old", "gone");
    profile.addCollectionItem("invites", "friend", "kept");
    ASSERT_TRUE(reinit(profile, version2));
    EXPECT_EQ(profile.getStringValue("A", ""), "1");
    EXPECT_EQ(profile.getStringValue("old", "absent"), "absent");
    EXPECT_EQ(profile.getCollectionItem("invites", "friend"), "kept") << "version 2 leaves the collections";
    EXPECT_EQ(stateOf(profile)[0], 4) << "the next save writes the current version";

    ASSERT_TRUE(reinit(profile, version3));
    // Data that carries collections replaces them as a whole, so the invite that outlived version
    // 2 goes now.
    EXPECT_FALSE(profile.hasCollectionItem("invites", "friend"));
    EXPECT_TRUE(profile.hasCollectionItem("tournaments", "t1"));
    EXPECT_TRUE(profile.hasCollectionItem("tournaments", "t2"));
    EXPECT_EQ(profile.getCollectionItem("tournaments", "t1"), "");

    for (unsigned char early : {0, 1}) {
        PlayerProfile reset;
        reset.setStringValue("old", "gone");
        reset.addCollectionItem("invites", "friend", "kept");
        // For versions 0 and 1 the bytes after the version are not taken as values: 0xff, 0xff
        // would be too short even for a count, yet the call succeeds. The values fall back to
        // their defaults and the collections stay.
        ASSERT_TRUE(reinit(reset, {early, 0xff, 0xff}));
        EXPECT_EQ(reset.getStringValue("old", "absent"), "absent");
        EXPECT_EQ(reset.getLevel(), 1u);
        EXPECT_EQ(reset.getUIntValue("TargetExperience", 0), 125u);
        EXPECT_EQ(reset.getCollectionItem("invites", "friend"), "kept");
    }
}

TEST_F(ProfileTest, VersionTwoFileIsRewrittenAsVersionFour) {
    Bytes version2{2};
    appendCount(version2, 1);
    appendString(version2, "UserName");
    appendString(version2, "ann");
    writeFile(folder.file("profile.dat"), encipher(version2));

    auto profile = makeProfile();
    profile->Load("profile.dat");
    EXPECT_EQ(profile->getUserName(), "ann");
    // Version 2 has no room for a collection item, so finding it after the reload shows that the
    // whole file changed format and not just its first byte.
    profile->addCollectionItem("invites", "friend", "1");
    ASSERT_TRUE(profile->Save(false));
    EXPECT_EQ(readFile(folder.file("profile.dat"))[0], 4);

    auto reloaded = makeProfile();
    reloaded->Load("profile.dat");
    EXPECT_EQ(reloaded->getUserName(), "ann");
    EXPECT_EQ(reloaded->getCollectionItem("invites", "friend"), "1");
}

TEST_F(ProfileTest, PasswordIsNeverKept) {
    Bytes withPassword{4};
    // The count covers the password too. Loading has to read past that entry and drop it without
    // losing its place in the data.
    appendCount(withPassword, 2);
    appendString(withPassword, "UserName");
    appendString(withPassword, "ann");
    appendString(withPassword, "UserPass");
    appendString(withPassword, "secret");
    appendCount(withPassword, 0);
    writeFile(folder.file("profile.dat"), encipher(withPassword));

    auto profile = makeProfile();
    profile->Load("profile.dat");
    EXPECT_EQ(profile->getUserName(), "ann");
    EXPECT_EQ(profile->getStringValue("UserPass", "absent"), "absent");

    // Even a value set by hand stays out of the file and the cloud copy.
    profile->setStringValue("UserPass", "secret");
    Bytes handedOver;
    profile->setCloudSync([&](DataBuffer* buffer) {
        // Copies the bytes during the call, so the checks do not depend on how long the buffer
        // lives.
        handedOver.assign(buffer->getData(), buffer->getData() + buffer->getSize());
    });
    ASSERT_TRUE(profile->Save(true));
    const std::string plain(handedOver.begin(), handedOver.end());
    EXPECT_EQ(plain.find("UserPass"), std::string::npos);
    EXPECT_EQ(plain.find("secret"), std::string::npos);
    // File and cloud copy agree here because this profile holds nothing in the collection that
    // stays on the device.
    EXPECT_EQ(encipher(readFile(folder.file("profile.dat"))), handedOver);
}

TEST_F(ProfileTest, CloudGetsThePlainBytesOnlyWhenAsked) {
    int handOvers = 0;
    Bytes plain;
    auto profile = makeProfile();
    profile->setCloudSync([&](DataBuffer* buffer) {
        ++handOvers;
        plain.assign(buffer->getData(), buffer->getData() + buffer->getSize());
    });
    EXPECT_FALSE(profile->Save(true)) << "nothing is saved before the profile is loaded";
    EXPECT_EQ(handOvers, 0);
    EXPECT_FALSE(fileExists(folder.file("profile.dat")));

    profile->Load("profile.dat");
    // Save(false) writes the file without calling the cloud function; only Save(true) does both.
    ASSERT_TRUE(profile->Save(false));
    EXPECT_EQ(handOvers, 0);
    ASSERT_TRUE(profile->Save(true));
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(plain, stateOf(*profile));
}

TEST_F(ProfileTest, TheDevicesOwnCollectionStaysOffTheCloudAndOutlivesAnAdoptedCopy) {
    const char* own = PlayerProfile::unacknowledgedCollection;
    Bytes cloud;
    auto profile = makeProfile();
    profile->setCloudSync(
        [&](DataBuffer* buffer) { cloud.assign(buffer->getData(), buffer->getData() + buffer->getSize()); });
    profile->Load("profile.dat");
    profile->addCollectionItem("tournaments", "slots_daily_coins", "7");
    // This item is written to the file but left out of the buffer handed to the cloud function.
    profile->addCollectionItem(own, "key-1", "a move not yet acknowledged");
    ASSERT_TRUE(profile->Save(true));

    // The cloud's copy is the state without it; the file holds it.
    auto shared = makeProfile();
    // Reads the handed-over bytes into a fresh profile, which shows what another device would
    // receive.
    ASSERT_TRUE(reinit(*shared, cloud));
    EXPECT_FALSE(shared->hasCollectionItem(own, "key-1"));
    EXPECT_EQ(shared->getCollectionItem("tournaments", "slots_daily_coins"), "7");
    auto reloaded = makeProfile();
    reloaded->Load("profile.dat");
    EXPECT_EQ(reloaded->getCollectionItem(own, "key-1"), "a move not yet acknowledged");

    // Adopting a copy from the cloud replaces the rest and keeps it.
    shared->addCollectionItem("tournaments", "slots_daily_coins", "8");
    DataBuffer adopted;
    shared->serialize(adopted, true);
    // Moves back to the first byte after the writing, so that reinitWithData reads the copy from
    // its start.
    adopted.seekTo(0);
    // The copy comes from a profile that never had "key-1", so the item can only survive because
    // adopting leaves that collection alone.
    ASSERT_TRUE(reloaded->reinitWithData(&adopted));
    EXPECT_EQ(reloaded->getCollectionItem("tournaments", "slots_daily_coins"), "8");
    EXPECT_EQ(reloaded->getCollectionItem(own, "key-1"), "a move not yet acknowledged");
}

TEST_F(ProfileTest, MissingAndEmptyFilesStartFromTheDefaults) {
    auto missing = makeProfile();
    missing->Load("profile.dat");
    EXPECT_EQ(stateOf(*missing), defaultState());
    // 4294967294 % 500 is 294, so the expected jackpot is 800 + 294 = 1094.
    EXPECT_EQ(missing->getSlotsJackpot(), 800u + 0xfffffffeu % 500);

    writeFile(folder.file("profile.dat"), {});
    auto empty = makeProfile();
    empty->Load("profile.dat");
    EXPECT_EQ(stateOf(*empty), defaultState());
    // An empty file holds nothing worth keeping, so it is handled like a missing one and no copy
    // is set aside.
    EXPECT_FALSE(fileExists(folder.file("profile.dat.damaged")));
}

TEST_F(ProfileTest, IncompleteDataIsNotTaken) {
    Bytes hugeCount{4};
    // Claims 4294967295 values but brings only one. The count must not be trusted for reserving
    // memory or for looping past the end.
    appendCount(hugeCount, 0xffffffffu);
    appendString(hugeCount, "A");
    appendString(hugeCount, "1");

    // Would be complete as version 2, but version 4 requires a collection count after the values,
    // even when it is 0.
    Bytes noCollections{4};
    appendCount(noCollections, 1);
    appendString(noCollections, "A");
    appendString(noCollections, "1");

    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing at all", {}},
        {"only the version", {4}},
        {"a count far beyond the data", hugeCount},
        {"values without the collections that must follow", noCollections},
        {"a string cut short", {4, 1, 0, 0, 0, 5, 0, 'a'}},
    };
    for (const auto& c : cases) {
        PlayerProfile profile;
        profile.setStringValue("UserName", "ann");
        profile.addCollectionItem("invites", "a", "1");
        // Taken before the attempt, because a refusal must leave values and collections exactly as
        // they were, even when part of the data could be read.
        const Bytes before = stateOf(profile);
        EXPECT_FALSE(reinit(profile, c.bytes)) << c.what;
        EXPECT_EQ(stateOf(profile), before) << c.what;
    }
    EXPECT_FALSE(PlayerProfile().reinitWithData(nullptr));
}

TEST_F(ProfileTest, UnreadableFileIsSetAside) {
    writeFile(folder.file("profile.dat"), encipher(kOneValue));
    auto profile = makeProfile();
    // The bytes on disk are valid and only the reading fails. The file is still set aside
    // unchanged, so a later save cannot destroy data that might be readable another time.
    profile->setFileSystem(std::make_shared<FailingFileSystem>(FailingFileSystem::Step::Read));
    profile->Load("profile.dat");
    EXPECT_EQ(stateOf(*profile), defaultState());
    EXPECT_EQ(readFile(folder.file("profile.dat.damaged")), encipher(kOneValue));
    EXPECT_TRUE(logged("could not be read"));
}

TEST_F(ProfileTest, CipherKeyIsASettingThatIsNeverLogged) {
    ProfileSettings other;
    other.cipherKey = "0123456789abcdef";
    auto writer = makeProfile();
    // The key is set before Load, because loading already needs it to decipher the file.
    ASSERT_TRUE(writer->setSettings(other));
    writer->Load("profile.dat");
    writer->setUserName("ann");
    ASSERT_TRUE(writer->Save(false));

    auto sameKey = makeProfile();
    ASSERT_TRUE(sameKey->setSettings(other));
    sameKey->Load("profile.dat");
    EXPECT_EQ(sameKey->getUserName(), "ann");

    // One key is too short, one has 17 characters, and the last has the same 16 as the accepted
    // key but contains a tab. A refused key must not show up in the log either.
    for (const char* bad : {"short", "0123456789abcdeF!", "0123456789abcd\te"}) {
        ProfileSettings invalid;
        invalid.cipherKey = bad;
        EXPECT_FALSE(sameKey->setSettings(invalid)) << bad;
        EXPECT_FALSE(logged(bad));
    }
    for (const auto& line : logLines) {
        EXPECT_EQ(line.find(other.cipherKey), std::string::npos) << line;
    }
}

TEST_F(ProfileTest, GetDataFileGivesTheRawBytes) {
    auto profile = makeProfile();
    EXPECT_EQ(profile->getDataFile(), nullptr);
    profile->Load("profile.dat");
    // Loading creates no file, so there are still no bytes to give until the first save.
    EXPECT_EQ(profile->getDataFile(), nullptr);
    ASSERT_TRUE(profile->Save(false));
    const auto raw = profile->getDataFile();
    ASSERT_NE(raw, nullptr);
    // These are the enciphered bytes as they lie on disk, not the plain serialization.
    EXPECT_EQ(Bytes(raw->getData(), raw->getData() + raw->getSize()), readFile(folder.file("profile.dat")));
}

} // namespace
} // namespace profiletest
