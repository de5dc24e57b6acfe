/*
 * Checks the services that need no stage: files, the key-value store, Base64, the check macro and
 * sound. The fixture points the writable path at a temporary folder and reloads the shared store,
 * so that stored values come from there. Tests put their own write function into Storage to make
 * writes fail, and call reload() to see what really reached the file. The services are shared by
 * the whole process, so whatever a test changes in them has to be put back.
 */
#include "tests/platform/engine/EngineFixture.h"

#include "platform/engine/Assert.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Base64.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Storage.h"

#include <cstdlib>
#include <string>

namespace engine::testing {
namespace {

// A view, not a copy: the string must outlive it. A temporary made for the argument lives until
// the end of the full expression, long enough for a call that uses the span there and then.
std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Storage::setWritablePath(folder.path() + "data");
        // The store is shared between tests, so it must be read again after the path changes or it
        // would still hold the values of an earlier test.
        KeyValueStore::shared().reload();
    }
    void TearDown() override {
        // An empty function brings the real writer back, even if a test stopped halfway with a
        // failing one in place.
        Storage::setWriteFunction({});
        KeyValueStore::shared().reload();
    }
    TempFolder folder;
};

TEST_F(ServicesTest, FilesAreWrittenReadRenamedAndRemoved) {
    const std::string dir = Storage::writablePath();
    // The path was set without a slash at its end and comes back with one, so names can be
    // appended directly.
    EXPECT_EQ(dir.back(), '/');
    const std::string file = dir + "profile.dat";
    EXPECT_FALSE(Storage::exists(file));
    // The length is given because the text starts with a zero byte; without it the string would
    // end there and be empty.
    ASSERT_TRUE(Storage::writeText(file, std::string("\0bytes", 6)));
    EXPECT_EQ(Storage::read(file)->size(), 6u);
    ASSERT_TRUE(Storage::rename(file, dir + "moved.dat"));
    EXPECT_FALSE(Storage::exists(file));
    EXPECT_EQ(*Storage::readText(dir + "moved.dat"), std::string("\0bytes", 6));
    EXPECT_TRUE(Storage::remove(dir + "moved.dat"));
    EXPECT_FALSE(Storage::read(dir + "moved.dat"));
    // Removing a file that is no longer there reports false.
    EXPECT_FALSE(Storage::remove(dir + "moved.dat"));
}

TEST_F(ServicesTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string file = Storage::writablePath() + "save.dat";
    ASSERT_TRUE(Storage::writeText(file, "old"));
    int writes = 0;
    // Takes the place of the real writer: it counts the calls and fails without touching the disk.
    Storage::setWriteFunction([&writes](const std::string&, std::span<const uint8_t>) {
        ++writes;
        return false;
    });
    EXPECT_FALSE(Storage::writeText(file, "new"));
    // One call means that a failed write is reported and not tried again.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(*Storage::readText(file), "old");
    // The real writer never leaves half a file: its temporary goes when the rename fails.
    EXPECT_FALSE(Storage::writeFile(folder.path() + "no/such/folder/x", bytesOf("x")));
}

TEST_F(ServicesTest, TheKeyValueStoreKeepsTypesDefaultsAndFlushes) {
    KeyValueStore& store = KeyValueStore::shared();
    // Keys that were never set give back the caller's default.
    EXPECT_EQ(store.getString("playername", "guest"), "guest");
    EXPECT_EQ(store.getInteger("sessionid", -1), -1);
    EXPECT_TRUE(store.getBool("SAVE_KEY_BIG2POKER_HELP", true));
    // Tab, line break and backslash must come through the store's file unchanged.
    store.setString("playername", "Ann\tTab\nLine\\");
    // A double would round this to 9007199254740992, so the check below fails if the number ever
    // passes through one.
    store.setInteger("lastruntime", 9007199254740993LL); // beyond 2^53: kept exactly
    store.setBool("SAVE_KEY_BIG2POKER_HELP", false);
    ASSERT_TRUE(store.flush());
    // Makes the reads below come from the file and not from memory.
    store.reload();
    EXPECT_EQ(store.getString("playername"), "Ann\tTab\nLine\\");
    EXPECT_EQ(store.getInteger("lastruntime"), 9007199254740993LL);
    // The default is the opposite of what was stored, so a lost value would show.
    EXPECT_FALSE(store.getBool("SAVE_KEY_BIG2POKER_HELP", true));
    EXPECT_EQ(store.getInteger("playername", 7), 7) << "text is no integer";

    // A failed flush keeps the change pending for the next one.
    Storage::setWriteFunction([](const std::string&, std::span<const uint8_t>) { return false; });
    store.setString("roomid", "r1");
    EXPECT_FALSE(store.flush());
    Storage::setWriteFunction({});
    // Nothing is set between the two flushes, so the value found after the reload must have stayed
    // pending through the failed one.
    EXPECT_TRUE(store.flush());
    store.reload();
    EXPECT_EQ(store.getString("roomid"), "r1");
}

TEST_F(ServicesTest, Base64TakesEmptyInputAndReportsBadInput) {
    EXPECT_EQ(base64Encode(bytesOf("")), "");
    // Empty input is valid: the result is present and holds no bytes, unlike the absent result for
    // bad input.
    EXPECT_EQ(base64Decode("")->size(), 0u);
    EXPECT_EQ(base64Encode(bytesOf("progress!")), "cHJvZ3Jlc3Mh");
    auto decoded = base64Decode("cHJvZ3Jlc3Mh");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), "progress!");
    // In order: a lone character, which carries just 6 bits and so no whole byte; a character
    // outside the alphabet; padding after complete groups; nothing but padding; a trailing line
    // break.
    for (const char* bad : {"c", "cHJ!", "cHJvZ3Jlc3Mh=", "====", "cHJvZ3Jlc3Mh\n"}) {
        EXPECT_FALSE(base64Decode(bad)) << bad;
    }
}

TEST_F(ServicesTest, TheAssertionReportsAndCarriesOn) {
    // The count belongs to the process and may already be above zero, so the test compares the
    // difference.
    unsigned before = failedChecks();
    EXPECT_TRUE(ENGINE_CHECK(1 + 1 == 2, "arithmetic"));
    // The check yields its condition as a value, so a caller can branch on it after the report.
    EXPECT_FALSE(ENGINE_CHECK(false, "a broken expectation"));
    EXPECT_EQ(failedChecks(), before + 1);
}

TEST_F(ServicesTest, WithoutASoundDeviceEveryCallIsHarmless) {
    Audio& audio = Audio::shared();
    ASSERT_TRUE(audio.isSilent());
    EXPECT_EQ(audio.playEffect("music/SlotsSound/TapBt.mp3", true), Audio::InvalidId);
    audio.stopEffect(Audio::InvalidId);
    // An id that was never handed out is ignored just like the invalid one.
    audio.stopEffect(12345);
    audio.playMusic("music/BackgroundMusic/Home.mp3");
    audio.pauseMusic();
    audio.resumeMusic();
    // Volumes are limited to 1 at the top, and the setting is kept even while there is no device.
    audio.setMusicVolume(2);
    EXPECT_EQ(audio.getMusicVolume(), 1);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.stopMusic();
}

// A sound file of a tenth of a second: 8-bit mono WAV at 8 kHz.
void writeWav(const std::string& path) {
    // 800 samples at 8000 a second last 0.1 s. At one byte a sample this is also the size of the
    // data in bytes.
    const uint32_t samples = 800;
    // WAV numbers are little-endian; shifting the bytes out one by one gives that order on every
    // host.
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    auto u16 = [](std::string& s, uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    };
    std::string wav = "RIFF";
    // Counts all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header and 800 samples, 836 in all.
    u32(wav, 36 + samples);
    wav += "WAVEfmt ";
    u32(wav, 16);
    // Format 1 is plain PCM and the next 1 is the channel count. After the sample rate come bytes
    // per second, bytes per sample frame and bits per sample, which must agree: 8000 * 1 = 8000.
    u16(wav, 1);
    u16(wav, 1);
    u32(wav, 8000);
    u32(wav, 8000);
    u16(wav, 1);
    u16(wav, 8);
    wav += "data";
    u32(wav, samples);
    for (uint32_t i = 0; i < samples; ++i) {
        // 8-bit WAV samples are unsigned with silence at 128. The value switches between 88 and
        // 168 every 10 samples, a square wave of 400 Hz.
        wav += static_cast<char>(128 + ((i / 10) % 2 ? 40 : -40));
    }
    // ASSERT_TRUE returns from the function it stands in, which is why this helper returns void.
    ASSERT_TRUE(Storage::writeText(path, wav));
}

TEST_F(ServicesTest, EffectsHaveIdsAndOneMusicTrackLoops) {
    // SDL looks at this variable when sound is opened, so it has to be set before open().
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio& audio = Audio::shared();
    if (!audio.open()) {
        GTEST_SKIP() << "no dummy sound driver";
    }
    const std::string sound = folder.path() + "tap.wav";
    writeWav(sound);
    int32_t looping = audio.playEffect(sound, true);
    int32_t once = audio.playEffect(sound);
    EXPECT_GT(looping, 0);
    EXPECT_GT(once, looping);
    audio.stopEffect(looping);
    // Stopping an effect that has already been stopped does nothing.
    audio.stopEffect(looping);
    audio.stopEffect(Audio::InvalidId);
    EXPECT_EQ(audio.playEffect(folder.path() + "none.wav"), Audio::InvalidId);

    audio.playMusic(sound);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Leaves the shared object silent again, as the test without a device expects to find it in
    // whatever order the tests run.
    audio.close();
    EXPECT_TRUE(audio.isSilent());
}

} // namespace
} // namespace engine::testing
