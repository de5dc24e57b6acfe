#include "tests/platform/desktop/HostFixture.h"

#include "hostbridge/AppManager.h"
#include "hostbridge/HostClasses.h"
#include "hostbridge/HostMethods.h"
#include "hostbridge/Platform.h"
#include "platform/desktop/AtomicFile.h"
#include "platform/desktop/DeviceId.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

namespace desktop::test {
namespace {

using engine::HostValue;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* kS = "Ljava/lang/String;";

// Expands the shorthand used in these tests, where S stands for a string: "(SI)V" becomes
// "(Ljava/lang/String;I)V". Pass only short forms, because the S inside an expanded String would
// be replaced again.
std::string full(std::string_view shortSignature) {
    std::string out;
    for (char c : shortSignature) {
        out += c == 'S' ? std::string(kS) : std::string(1, c);
    }
    return out;
}

// Plain arguments for each parameter of a full signature.
std::vector<HostValue> argumentsFor(std::string_view signature) {
    std::vector<HostValue> args;
    // Keeps what lies between the parentheses: in "(ZI)V" the closing one is at 3, so two
    // characters, "ZI", remain and give false and 64. For "()V" nothing remains and the list stays
    // empty.
    std::string_view rest = signature.substr(1, signature.find(')') - 1);
    while (!rest.empty()) {
        if (rest.starts_with("[Ljava/lang/String;")) {
            args.emplace_back(std::vector<std::string>{"100002"});
            // The array form is the 18 characters of kS plus the leading bracket.
            rest.remove_prefix(19);
        } else if (rest.starts_with(kS)) {
            args.emplace_back(std::string("text"));
            rest.remove_prefix(18);
        } else {
            if (rest.front() == 'Z') {
                args.emplace_back(false);
            } else {
                args.emplace_back(int32_t{64});
            }
            rest.remove_prefix(1);
        }
    }
    return args;
}

size_t resultIndex(std::string_view signature) {
    std::string_view result = signature.substr(signature.find(')') + 1);
    if (result == "V") {
        return HostValue().index();
    }
    if (result == "Z") {
        return HostValue(false).index();
    }
    if (result == "I") {
        return HostValue(int32_t{0}).index();
    }
    return HostValue(std::string()).index();
}

class DesktopHostTest : public HostFixture {};

// Walks the shared table of host methods, calls each with made-up arguments and compares the type
// that comes back.
TEST_F(DesktopHostTest, EveryMethodOfTheHostAnswersWithTheTypeOfItsSignature) {
    std::set<std::tuple<std::string, std::string, std::string>> expected;
    for (const auto& [classPath, method, signature, called] : hostbridge::kHostMethods) {
        expected.insert({std::string(classPath), std::string(method), std::string(signature)});
        auto args = argumentsFor(signature);
        auto result = engine::callStatic(classPath, method, signature, args);
        ASSERT_TRUE(result) << classPath << "." << method;
        EXPECT_EQ(result->index(), resultIndex(signature)) << classPath << "." << method;
    }
    auto offered = host->methods();
    // Comparing whole sets catches both a method in the table that the host does not offer and one
    // it offers beyond the table.
    EXPECT_EQ(std::set(offered.begin(), offered.end()), expected);
}

TEST_F(DesktopHostTest, UnknownMethodsAndArgumentsOfOtherTypesAreMissing) {
    const char* platform = hostbridge::kPlatformClass;
    EXPECT_FALSE(engine::callStatic("com/example/Nothing", "unixTime", "()I"));
    // The name exists but with another return type; the signature is part of the lookup, so this
    // counts as unknown.
    EXPECT_FALSE(engine::callStatic(platform, "unixTime", "()J"));
    EXPECT_FALSE(engine::callStatic(platform, "uptime", "()I"));
    const std::vector<HostValue> wrong{int32_t{5}};
    EXPECT_FALSE(engine::callStatic(hostbridge::kAndroidManagerClass, "buyProduct", full("(S)V"), wrong));
    EXPECT_FALSE(engine::callStatic(hostbridge::kAndroidManagerClass, "buyProduct", full("(S)V")));
    // A refused call must leave no trace: neither a purchase waiting for an answer nor an entry in
    // the record.
    EXPECT_TRUE(host->standIn().pending().empty());
    EXPECT_TRUE(host->calls().empty());
}

// An empty method name marks the whole class. The two marks are independent: restoring the class
// brings back getDeviceID, while unixTime stays missing until its own mark is lifted. Meanwhile
// the wrappers return 0 or an empty string.
TEST_F(DesktopHostTest, AMethodOrAClassMadeMissingAnswersNothingUntilRestored) {
    host->setMissing(hostbridge::kPlatformClass, "unixTime");
    EXPECT_EQ(Platform::unixTime(), 0);
    EXPECT_FALSE(Platform::getDeviceID().empty());

    host->setMissing(hostbridge::kPlatformClass, "");
    EXPECT_EQ(Platform::getDeviceID(), "");
    host->setMissing(hostbridge::kPlatformClass, "", false);
    EXPECT_FALSE(Platform::getDeviceID().empty());
    EXPECT_EQ(Platform::unixTime(), 0);

    host->setMissing(hostbridge::kPlatformClass, "unixTime", false);
    EXPECT_NE(Platform::unixTime(), 0);
}

// The clock is read between two readings of the system clock, so the test tolerates a second
// passing in between. An offset of -86400 seconds moves both bounds back by one day.
TEST_F(DesktopHostTest, TheClockIsTheRealClockPlusTheTestOffset) {
    const auto now = [] {
        return static_cast<int32_t>(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
    };
    const int32_t before = now();
    const int32_t clock = Platform::unixTime();
    EXPECT_GE(clock, before);
    EXPECT_LE(clock, now());

    host->setClockOffset(-86400);
    const int32_t shifted = Platform::unixTime();
    // The earlier reading is still a valid lower bound, since real time has only moved on since
    // then.
    EXPECT_GE(shifted, before - 86400);
    EXPECT_LE(shifted, now() - 86400);
}

TEST_F(DesktopHostTest, TheDeviceIdIsStablePerFolderAndDiffersAcrossFolders) {
    const std::string first = Platform::getDeviceID();
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(Platform::getDeviceID(), first);
    // A second host on the same folder must give the same id, so it comes from the folder and not
    // from the first host's memory.
    EXPECT_EQ(makeHost(folder)->callStatic(hostbridge::kPlatformClass, "getDeviceID", full("()S"), {}),
              std::optional<HostValue>(first));

    const auto otherFolder = makeTemporaryFolder();
    auto other = makeHost(otherFolder);
    auto second =
        engine::hostString(other->callStatic(hostbridge::kPlatformClass, "getDeviceID", full("()S"), {}));
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first);
    std::filesystem::remove_all(otherFolder);
}

TEST_F(DesktopHostTest, ADamagedDeviceIdIsRestoredFromItsCopyAndOnlyBothGoneMakeANewOne) {
    const std::string id = readOrCreateDeviceId(folder);
    struct Case {
        const char* name;
        // nullopt: the file is deleted.
        std::optional<std::string> file;
        std::optional<std::string> copy;
        bool sameId;
    };
    // Each case writes both files itself, so none depends on what the previous one left behind.
    // Where the id must survive, one of the two files holds it intact.
    for (const Case& damage :
         {Case{"id emptied", "", id, true}, Case{"id garbled", "3f9\x01zz", id, true},
          Case{"id deleted", std::nullopt, id, true}, Case{"copy garbled", id, "?", true},
          Case{"copy deleted", id, std::nullopt, true}, Case{"both emptied", "", "", false},
          Case{"both deleted", std::nullopt, std::nullopt, false}}) {
        SCOPED_TRACE(damage.name);
        for (const auto& [name, text] :
             {std::pair{kDeviceIdFile, damage.file}, std::pair{kDeviceIdCopyFile, damage.copy}}) {
            // Removing first makes nullopt mean a deleted file, while an empty string creates a
            // file with no content.
            std::filesystem::remove(folder / name);
            if (text) {
                std::ofstream(folder / name) << *text;
            }
        }
        const std::string read = readOrCreateDeviceId(folder);
        // For "copy garbled" the main file still holds the id, so read equals id and sameId is
        // true; with both emptied a different id must come back.
        EXPECT_EQ(read == id, damage.sameId);
        EXPECT_EQ(read.size(), 16u);
        // Both files hold the id read, so that the next damage finds a copy again.
        EXPECT_EQ(readSmallFile(folder / kDeviceIdFile), read);
        EXPECT_EQ(readSmallFile(folder / kDeviceIdCopyFile), read);
    }
}

TEST_F(DesktopHostTest, ADamagedOrUnwritableDeviceIdFileStillGivesOneIdPerRun) {
    std::ofstream(folder / kDeviceIdFile) << "not an id\n";
    const std::string replaced = readOrCreateDeviceId(folder);
    EXPECT_EQ(replaced.size(), 16u);
    EXPECT_EQ(readOrCreateDeviceId(folder), replaced);

    // A writable directory that is in fact a file cannot keep the id, yet the host's stays fixed.
    std::ofstream(folder / "file") << "x";
    // The path names a regular file, so nothing can be created beneath it.
    auto host = makeHost(folder / "file");
    auto id = host->callStatic(hostbridge::kPlatformClass, "getDeviceID", full("()S"), {});
    EXPECT_FALSE(engine::hostString(id).empty());
    // Nothing could be stored, so the same answer twice shows that this host keeps the id for as
    // long as it lives.
    EXPECT_EQ(host->callStatic(hostbridge::kPlatformClass, "getDeviceID", full("()S"), {}), id);
}

TEST_F(DesktopHostTest, CallsAreRecordedWithTheirArguments) {
    AppManager::shared()->sendScore(1234, "board");
    AppManager::shared()->submitAchievement("ach");
    auto calls = host->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "updateTopScoreLeaderboard");
    EXPECT_EQ(calls[0].signature, full("(SI)V"));
    // The host method takes the board first and the score second, the reverse of sendScore.
    EXPECT_EQ(calls[0].args, (std::vector<HostValue>{std::string("board"), int32_t{1234}}));
    EXPECT_EQ(calls[1].args, (std::vector<HostValue>{std::string("ach")}));
    EXPECT_TRUE(answers().empty());
    host->clearCalls();
    EXPECT_TRUE(host->calls().empty());

    // Unwatched, the host keeps nothing of the calls that a long game makes.
    host->recordCalls(false);
    AppManager::shared()->sendScore(1, "board");
    EXPECT_TRUE(host->calls().empty());
    // A host built with only a folder does not record, so the fixture's recording has to be
    // switched on separately.
    DesktopHost unwatched(DesktopHostOptions{folder});
    unwatched.callStatic(hostbridge::kAndroidManagerClass, "submitAchievement", full("(S)V"),
                         std::vector<HostValue>{std::string("ach")});
    EXPECT_TRUE(unwatched.calls().empty());
}

// Goes through the engine like a call from the game, so the request lands in the fixture's host.
void buy(const std::string& productId) {
    const std::vector<HostValue> args{productId};
    engine::callStatic(hostbridge::kAndroidManagerClass, "buyProduct", full("(S)V"), args);
}

TEST_F(DesktopHostTest, APurchaseWaitsForThePanelAndIsAnsweredOnce) {
    buy("com.example.iap3");
    auto pending = host->standIn().pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].kind, StandInKind::Purchase);
    EXPECT_THAT(pending[0].text, HasSubstr("com.example.iap3"));
    EXPECT_TRUE(answers().empty());

    EXPECT_TRUE(host->standIn().complete());
    // The only request has been answered, so neither the next one in line nor the same id can be
    // answered again.
    EXPECT_FALSE(host->standIn().complete());
    EXPECT_FALSE(host->standIn().cancel(pending[0].id));

    buy("com.example.gems1");
    EXPECT_TRUE(host->standIn().cancel());
    EXPECT_THAT(answers(), ElementsAre("complete com.example.iap3", "cancel"));
}

// Five requests are opened and all completed, yet only two answers arrive: one for the video and
// one for the three shares together. The advert reports nothing.
TEST_F(DesktopHostTest, VideosSharesAndAdvertsAnswerOnlyWhatTheHostReports) {
    auto call = [](const char* classPath, const char* method, const char* signature,
                   std::vector<HostValue> args) {
        engine::callStatic(classPath, method, full(signature), args);
    };
    call(hostbridge::kActivityClass, "playRewardedVideo", "()V", {});
    call(hostbridge::kShareManagerClass, "shareURLFacebook", "(SS)V",
         {std::string("http://page"), std::string()});
    call(hostbridge::kShareManagerClass, "sharePhotoFacebook", "(SS)V",
         {std::string("p.png"), std::string()});
    call(hostbridge::kAndroidManagerClass, "shareTheGame", "(SSI)V",
         {std::string("Come and play"), std::string("Subject"), int32_t{1}});
    call(hostbridge::kActivityClass, "showInterstitialAdmob", "()V", {});
    auto pending = host->standIn().pending();
    std::vector<StandInKind> kinds;
    for (const auto& request : pending) {
        kinds.push_back(request.kind);
    }
    EXPECT_THAT(kinds, ElementsAre(StandInKind::Video, StandInKind::Share, StandInKind::Share,
                                   StandInKind::Share, StandInKind::Advert));
    EXPECT_THAT(pending[3].text, HasSubstr("e-mail"));
    // complete() returns false once nothing is pending, which ends the loop.
    while (host->standIn().complete()) {
    }
    EXPECT_THAT(answers(), ElementsAre(std::string("video ") + kVideoRewardAmount, "share"));

    call(hostbridge::kActivityClass, "playRewardedVideo", "()V", {});
    call(hostbridge::kShareManagerClass, "shareURLFacebook", "(SS)V",
         {std::string("http://page"), std::string()});
    while (host->standIn().cancel()) {
    }
    // Cancelling a video or a share reports nothing, so the two earlier answers are still the only
    // ones.
    EXPECT_EQ(answers().size(), 2u);
}

TEST_F(DesktopHostTest, AScriptedAnswerTakesTheNextRequestOfItsMethodWithoutAPanel) {
    host->scriptNext("buyProduct", ScriptedAnswer::Fail);
    host->scriptNext("", ScriptedAnswer::Cancel);
    engine::callStatic(hostbridge::kActivityClass, "showInterstitialAdmob", "()V");
    buy("a");
    EXPECT_TRUE(host->standIn().pending().empty());
    buy("b");
    ASSERT_EQ(host->standIn().pending().size(), 1u);
    EXPECT_THAT(answers(), ElementsAre("cancel"));
}

// All 200 purchases are pending before the threads start, and each thread runs until it finds none
// left. Whichever one takes a purchase, it must be answered once, so the total has to be exactly
// 200.
TEST_F(DesktopHostTest, RacingAnswersFromTwoThreadsAnswerEachPurchaseExactlyOnce) {
    constexpr int kPurchases = 200;
    for (int i = 0; i < kPurchases; ++i) {
        buy(std::to_string(i));
    }
    std::thread completer([this] {
        while (host->standIn().complete()) {
        }
    });
    std::thread canceller([this] {
        while (host->standIn().cancel()) {
        }
    });
    // Both threads must have ended before the answers are counted.
    completer.join();
    canceller.join();
    EXPECT_TRUE(host->standIn().pending().empty());
    EXPECT_EQ(answers().size(), static_cast<size_t>(kPurchases));
}

} // namespace
} // namespace desktop::test
