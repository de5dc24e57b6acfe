// Two data folders on one account against one server: which copy of the profile each side ends
// with. Folder A plays first and uploads; folder B then logs in on the same account (the same
// device id) holding a profile of its own; then A starts again and meets what B left behind.

#include "tests/system/SystemFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace systemtest {
namespace {

constexpr const char* kPlayedCoins = "50000";
constexpr const char* kPlayedExperience = "600";
constexpr const char* kOtherCoins = "777";
// Polls for an acknowledged upload this many times, half a second of game time apart.
constexpr int kUploadPolls = 20;

struct MergeRow {
    const char* name;
    // B's stored player id is A's account (false: another account's).
    bool sameAccount;
    // B's data version relative to the version of A's upload.
    int versionOffset;
    const char* bExperience;
    // What B holds after its login, and A after its next start.
    const char* bCoinsAfter;
    const char* bExperienceAfter;
    const char* aCoinsAfter;
    const char* aExperienceAfter;
};

void PrintTo(const MergeRow& row, std::ostream* out) {
    *out << row.name;
}

class CloudMerge : public testing::TestWithParam<MergeRow> {
protected:
    // Asks and expects a plain "ok"; gives the text after "ok ".
    static std::string ok(drive::DriveProcess& game, const std::string& command) {
        const std::string answer = game.ask(command);
        EXPECT_TRUE(answer == "ok" || answer.rfind("ok ", 0) == 0) << command << " -> " << answer;
        return answer.size() > 3 ? answer.substr(3) : std::string{};
    }
};

TEST_P(CloudMerge, EachSideEndsWithTheCopyTheRulesChoose) {
    const MergeRow& row = GetParam();
    TempFolder folder;
    ServerProcess server(folder.path() / "server");
    ASSERT_TRUE(server.start());
    const auto folderA = folder.path() / "a";
    const auto folderB = folder.path() / "b";

    // A: a new player, who then earns coins and experience; the upload is acknowledged.
    std::string playerId;
    uint32_t versionA = 0;
    {
        auto a = startGame(server.address(), folderA);
        ok(*a, "until MainMenuScene 30");
        ASSERT_EQ(ok(*a, "get UserCoins"), "20000");
        playerId = ok(*a, "get PlayfabID");
        ASSERT_FALSE(playerId.empty());
        ok(*a, std::string("set UserCoins ") + kPlayedCoins);
        ok(*a, std::string("set UserExperience ") + kPlayedExperience);
        // The first of the two saves goes up at once when the upload interval since the login's
        // has passed, without the experience. Once the interval has passed again, one more save
        // sends a copy that holds both, and nothing is in flight meanwhile.
        ok(*a, "wait 3.5");
        const std::string firstVersion = ok(*a, "get DataVersion");
        ok(*a, std::string("set UserCoins ") + kPlayedCoins);
        std::string version = firstVersion;
        for (int poll = 0; poll < kUploadPolls && version == firstVersion; ++poll) {
            ok(*a, "wait 0.5");
            version = ok(*a, "get DataVersion");
        }
        ASSERT_NE(version, firstVersion) << "A's progress was never uploaded";
        versionA = static_cast<uint32_t>(std::stoul(version));
        // Quitting now saves within 3 s of that upload, so nothing else is sent.
        ASSERT_EQ(a->finish(), 0);
    }

    // B: the same device id, and a profile of its own written before the login goes out.
    std::filesystem::create_directories(folderB);
    std::filesystem::copy_file(folderA / "device-id", folderB / "device-id");
    {
        auto b = startGame(server.address(), folderB);
        ok(*b, "set PlayfabID " + (row.sameAccount ? playerId : std::string("another-account")));
        ok(*b, "set DataVersion " + std::to_string(static_cast<int64_t>(versionA) + row.versionOffset));
        ok(*b, std::string("set UserCoins ") + kOtherCoins);
        ok(*b, std::string("set UserExperience ") + row.bExperience);
        ok(*b, "until MainMenuScene 30");
        EXPECT_EQ(ok(*b, "get UserCoins"), row.bCoinsAfter);
        EXPECT_EQ(ok(*b, "get UserExperience"), row.bExperienceAfter);
        EXPECT_EQ(ok(*b, "get PlayfabID"), playerId);
        // The login's own save uploads whichever copy B kept.
        ok(*b, "wait 1");
        EXPECT_GT(std::stoul(ok(*b, "get DataVersion")), versionA);
        ASSERT_EQ(b->finish(), 0);
    }

    // A again, now older than the account's copy.
    {
        auto a = startGame(server.address(), folderA);
        ok(*a, "until MainMenuScene 30");
        EXPECT_EQ(ok(*a, "get UserCoins"), row.aCoinsAfter);
        EXPECT_EQ(ok(*a, "get UserExperience"), row.aExperienceAfter);
        ASSERT_EQ(a->finish(), 0);
    }
}

// B's profile against A's upload (50000 coins, experience 600); B holds 777 coins.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, CloudMerge,
    testing::Values(
        // Another account's profile always takes the account's copy, even a newer, richer one.
        MergeRow{"OtherAccountAdoptsWhatever", false, 5, "900", "50000", "600", "50000", "600"},
        // Not newer: B keeps its own and uploads it; A, with more experience, keeps its own.
        MergeRow{"SameVersionKeepsLocal", true, 0, "100", "777", "100", "50000", "600"},
        // Newer with less experience than B's: B keeps its own; A then takes B's richer copy.
        MergeRow{"NewerWithLessExperienceKeepsLocal", true, -1, "900", "777", "900", "777", "900"},
        // Newer with as much experience: B takes A's copy.
        MergeRow{"NewerWithEqualExperienceAdopts", true, -1, "600", "50000", "600", "50000", "600"}),
    [](const testing::TestParamInfo<MergeRow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace systemtest
