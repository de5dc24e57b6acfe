/*
 * Checks how settings text in TOML form is read over built-in defaults, and how problems in it are
 * reported. parseSettings returns the settings together with a list of errors, so a bad value
 * costs only itself while the rest still applies. loadSettings does the same for a file on disk,
 * and settingsExample goes the other way, from settings to text that must parse back to equal
 * settings. Most tests compare whole Settings objects, which also catches a value that was stored
 * in the wrong field.
 */
#include "hostbridge/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace {

using hostbridge::parseSettings;
using hostbridge::Settings;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(SettingsTest, AFileOverridesOnlyTheValuesItGives) {
    auto load =
        parseSettings("[server]\naddress = \"127.0.0.9\"\n\n[realtime]\nsecret_key = \"abc\"\n", "my.toml");
    // The message is evaluated only when the check fails, so front() is not called on the empty
    // list of a good load.
    ASSERT_TRUE(load.ok()) << load.errors.front();
    Settings expected;
    expected.serverAddress = "127.0.0.9";
    expected.realtimeSecretKey = "abc";
    EXPECT_EQ(load.settings, expected);
}

TEST(SettingsTest, AnEmptyFileKeepsTheWorkingDefaults) {
    auto load = parseSettings("", "empty.toml");
    EXPECT_TRUE(load.ok());
    EXPECT_EQ(load.settings, Settings{});
    // The comparison above holds whatever the defaults are; this literal notices when the default
    // prefix itself changes.
    EXPECT_EQ(load.settings.productPrefix, "com.wrenhaze.games.brassmarigol.emberhall");
}

TEST(SettingsTest, ProblemsNameTheFileAndLineAndTheValidValuesStillApply) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[backend]\ntitle_id = 12\n", "bad.toml:2: 'backend.title_id' must be a text"},
        {"[backend]\ntitle_id = \"XYZ1\"\n", "bad.toml:2: 'backend.title_id' must be 4 hexadecimal digits"},
        {"[backend]\nrecovery_email_template_id = \"5E1A\"\n",
         "bad.toml:2: 'backend.recovery_email_template_id' must be 16 hexadecimal digits"},
        {"[backend]\n\nlazy_player_id = \"0a1b2c3d4e5f6071\"\n",
         "bad.toml:3: 'backend.lazy_player_id' must be 16 upper-case hexadecimal digits"},
        {"[profile]\ncipher_key = \"tab\\tin the key!\"\n",
         "bad.toml:2: 'profile.cipher_key' must be 16 printable characters"},
        {"[realtime]\napikey = \"x\"\n", "bad.toml:2: unknown key 'realtime.apikey'"},
        {"\n[audio]\nvolume = 1\n", "bad.toml:2: unknown key 'audio'"},
        {"server = \"127.0.0.1\"\n", "bad.toml:1: 'server' must be a table"},
        {"[game_services]\nachievement_ids = [\"a\", \"b\"]\n",
         "bad.toml:2: 'game_services.achievement_ids' must be a list of 7 texts"},
    };
    for (const Case& c : cases) {
        // The valid table goes behind the faulty text, so it leaves the reported line numbers
        // alone and shows that reading continues after a problem.
        auto load =
            parseSettings(std::string(c.text) + "[links]\nsocial_page = \"http://page\"\n", "bad.toml");
        EXPECT_THAT(load.errors, ElementsAre(c.error)) << c.text;
        EXPECT_EQ(load.settings.socialPageAddress, "http://page") << c.text;
        // A refused value must not replace the default; the first two cases give a title id of the
        // wrong kind and of the wrong form.
        EXPECT_EQ(load.settings.titleId, Settings{}.titleId) << c.text;
    }
}

TEST(SettingsTest, ASyntaxErrorGivesItsLineAndKeepsTheDefaults) {
    auto load = parseSettings("[server]\naddress = \"127.0.0.1\"\n[backend\n", "broken.toml");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_THAT(load.errors[0], testing::StartsWith("broken.toml:3: "));
    EXPECT_EQ(load.settings, Settings{});
}

// Both values are refused, the first for its 14 characters where 16 are needed, the second for
// being a number. The messages may say so but must not quote them.
TEST(SettingsTest, MessagesNeverShowTheValueOfASecret) {
    auto load = parseSettings(
        "[profile]\ncipher_key = \"hunter2-secret\"\n[users]\naccount_password = 1234567\n", "s.toml");
    ASSERT_EQ(load.errors.size(), 2u);
    for (const std::string& error : load.errors) {
        EXPECT_THAT(error, testing::Not(HasSubstr("hunter2")));
        EXPECT_THAT(error, testing::Not(HasSubstr("1234567")));
    }
}

TEST(SettingsTest, TheExampleReadsBackAsTheValuesItWasWrittenFrom) {
    Settings custom;
    // Quotes, a backslash and a line break must be escaped in the written text, and the non-ASCII
    // letter must survive as it is.
    custom.serverAddress = "say \"hi\" \\ to ümlaut\n";
    custom.achievementIds[6] = "last";
    auto load = parseSettings(hostbridge::settingsExample(custom), "example.toml");
    ASSERT_TRUE(load.ok()) << load.errors.front();
    EXPECT_EQ(load.settings, custom);
}

TEST(SettingsTest, FilesAreReadAndAMissingOneIsAnError) {
    // mkdtemp writes the final name over the X characters in place, so it needs a string of its
    // own that can be modified.
    std::string folder = (std::filesystem::temp_directory_path() / "casino-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto file = std::filesystem::path(folder) / "settings.toml";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // loadSettings opens it.
    std::ofstream(file) << "[store]\nproduct_prefix = \"com.example\"\nextra = 1\n";
    auto load = hostbridge::loadSettings(file);
    EXPECT_EQ(load.settings.productPrefix, "com.example");
    EXPECT_THAT(load.errors, ElementsAre(file.string() + ":3: unknown key 'store.extra'"));
    std::filesystem::remove(file);

    // The same path is read again after its removal. The error carries the path but no line
    // number, as no text was read.
    auto missing = hostbridge::loadSettings(file);
    EXPECT_THAT(missing.errors, ElementsAre(file.string() + ": cannot be read"));
    std::filesystem::remove_all(folder);
}

// docs/settings.example.toml is written from the defaults: CASINO_UPDATE_EXAMPLES=1 rewrites it.
TEST(SettingsTest, TheDocumentedExampleHoldsTheDefaults) {
    const std::string generated = hostbridge::settingsExample();
    // In update mode the file is written before it is read back, so the comparison below then
    // checks the new content.
    if (std::getenv("CASINO_UPDATE_EXAMPLES")) {
        std::ofstream(CASINO_SETTINGS_EXAMPLE, std::ios::binary) << generated;
    }
    // Both directions use binary mode, so the comparison is byte for byte, line ends included.
    std::ifstream in(CASINO_SETTINGS_EXAMPLE, std::ios::binary);
    std::stringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(stored.str(), generated) << "run the test with CASINO_UPDATE_EXAMPLES=1 to rewrite the example";
    EXPECT_EQ(parseSettings(stored.str(), "example").settings, Settings{});
}

} // namespace
