// Outside pages on the desktop: only the settings' own addresses reach the browser, handed to
// xdg-open as one argument without a shell; the player is told when a page cannot be opened, and
// that the game cannot be rated here.

#include "hostbridge/HostClasses.h"
#include "platform/desktop/BrowserLauncher.h"
#include "tests/platform/desktop/HostFixture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <optional>
#include <thread>

namespace desktop::test {
namespace {

using testing::HasSubstr;

constexpr const char* kPolicy = "https://www.example.org/brassmarigol/privacy";
// Holds & and $(), which a shell would act on, so it arrives unchanged only if it is passed as a
// plain argument.
constexpr const char* kSocial = "https://social.example.org/brassmarigol?ref=game&x=$(touch%20pwned)";

void openUrl(const std::string& address) {
    const std::vector<engine::HostValue> args{address};
    engine::callStatic(hostbridge::kAndroidManagerClass, "openUrl", "(Ljava/lang/String;)V", args);
}

class Links : public HostFixture {
protected:
    void SetUp() override {
        // Runs first because it makes the folder and the handlers; the host it installs is then
        // replaced by one with a recording openLink.
        HostFixture::SetUp();
        DesktopHostOptions options{folder};
        options.linkAddresses = {kPolicy, kSocial};
        // Takes the browser's place and answers before it returns, so opened is filled by the time
        // openUrl comes back. browserTakesIt is read at each call, so a test can change it without
        // making a new host.
        options.openLink = [this](const std::string& address, std::function<void(bool)> answer) {
            opened.push_back(address);
            answer(browserTakesIt);
        };
        host = std::make_shared<DesktopHost>(std::move(options));
        engine::installHost(host);
    }

    // Reads the waiting requests without taking them off, so a test that checks several cases must
    // empty the queue between them.
    std::vector<std::string> notices() const {
        std::vector<std::string> texts;
        for (const auto& request : host->standIn().pending()) {
            EXPECT_EQ(request.kind, StandInKind::Notice);
            texts.push_back(request.text);
        }
        return texts;
    }

    std::vector<std::string> opened;
    bool browserTakesIt = true;
};

TEST_F(Links, OnlyTheSettingsPagesReachTheBrowserAndWhatFailsIsSaid) {
    struct Case {
        const char* name;
        std::string address;
        bool browserTakesIt;
        // Whether the address must reach openLink at all. The rows that expect false here have a
        // willing browser, so their notice can only come from the address being refused.
        bool handedOn;
        // Null means that no notice may appear.
        const char* notice;
    };
    const Case cases[] = {
        {"a settings page the browser opens", kPolicy, true, true, nullptr},
        {"a settings page no browser takes", kSocial, false, true, "No web browser could open the page."},
        {"an address of a server's", "https://elsewhere.example.org/", true, false,
         "No web browser could open the page."},
        {"an address with an option in it", "--help", true, false, "No web browser could open the page."},
        {"the community page, which has no address", "", true, false, "This page cannot be opened"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        opened.clear();
        browserTakesIt = row.browserTakesIt;
        openUrl(row.address);
        EXPECT_EQ(opened, row.handedOn ? std::vector<std::string>{row.address} : std::vector<std::string>{});
        const auto texts = notices();
        if (row.notice == nullptr) {
            EXPECT_TRUE(texts.empty());
        } else {
            // An ASSERT, because texts[0] below needs the entry to exist.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_THAT(texts[0], HasSubstr(row.notice));
            EXPECT_THAT(texts[0], HasSubstr(row.address));
        }
        // complete() returns false once the queue is empty, so this drains the notices. Without it
        // the third row would find two, its own and the second row's.
        while (host->standIn().complete()) {
        }
    }
}

TEST_F(Links, RatingTheGameTellsThePlayerItIsInNoStoreHere) {
    engine::callStatic(hostbridge::kAndroidManagerClass, "rateApp", "()V");
    const auto texts = notices();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], HasSubstr("cannot be rated on the desktop"));
    EXPECT_TRUE(opened.empty());
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostAndNoSpaces) {
    // The scheme may be in capitals, and $() is allowed since no shell sees the address.
    for (const char* good :
         {"https://example.org", "http://example.org/a?b=c&d=$(e)", "HTTPS://Example.org/"}) {
        EXPECT_TRUE(isWebAddress(good)) << good;
    }
    for (const char* bad : {"", "example.org", "file:///etc/passwd", "javascript:alert(1)", "https://",
                            "https:///etc", "-https://example.org", "https://example.org/a b",
                            "https://example.org/\n", "https://example.org/'x'", "ftp://example.org"}) {
        EXPECT_FALSE(isWebAddress(bad)) << bad;
    }
}

// The launcher itself, with a stand-in xdg-open first on the PATH that writes down its arguments
// one a line and exits as told.
class Launcher : public testing::Test {
protected:
    void SetUp() override {
        folder = makeTemporaryFolder();
        const auto program = folder / BrowserLauncher::Program;
        // The script finds its folder through $0, writes its arguments to "args" there and exits
        // with the number it reads from "status", so "status" must exist before it runs.
        std::ofstream(program)
            << "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n"
               "exit \"$(cat \"$(dirname \"$0\")/status\")\"\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        // Copied into a string, since the setenv below may make the pointer from getenv invalid.
        // An unset PATH counts as empty.
        savedPath = path ? path : "";
        // The folder goes first so that its program is found before an installed one. The old PATH
        // stays behind it because the script needs dirname and cat.
        setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
    }
    void TearDown() override {
        // PATH belongs to the whole process, so later tests would otherwise search a deleted
        // folder.
        setenv("PATH", savedPath.c_str(), 1);
        std::filesystem::remove_all(folder);
    }

    // Opens the address and waits for the answer.
    std::optional<bool> open(const std::string& address, int exitStatus) {
        // The temporary stream closes with this statement, so the status is on disk before the
        // program starts.
        std::ofstream(folder / "status") << exitStatus << "\n";
        std::mutex mutex;
        std::condition_variable answered;
        // Stays empty if no answer comes in time, which equals neither true nor false and so fails
        // either expectation.
        std::optional<bool> result;
        // Declared after the mutex, the condition and the result, so it is destroyed before the
        // things its callback uses.
        BrowserLauncher launcher;
        launcher.open(address, [&](bool opened) {
            std::lock_guard lock(mutex);
            result = opened;
            answered.notify_all();
        });
        // Locked only after open() has returned: an answer given inside that call locks the same
        // mutex on this thread and would otherwise deadlock.
        std::unique_lock lock(mutex);
        // The predicate also covers an answer that came before the wait began, and wake-ups
        // without one.
        answered.wait_for(lock, std::chrono::seconds(20), [&] { return result.has_value(); });
        return result;
    }

    std::string arguments() const {
        std::ifstream file(folder / "args");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
    std::string savedPath;
};

TEST_F(Launcher, TheAddressIsOneArgumentAndTheProgramsStatusIsTheAnswer) {
    EXPECT_EQ(open(kSocial, 0), true);
    // The script writes one line for each argument, so a file of just this line means a single,
    // unsplit argument.
    EXPECT_EQ(arguments(), std::string(kSocial) + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_EQ(open(kPolicy, 3), false) << "xdg-open found no browser";
    // What is no web address never reaches the program.
    std::filesystem::remove(folder / "args");
    EXPECT_EQ(open("--version", 0), false);
    // The file left by the runs above was removed first, so its absence shows that the program was
    // not started.
    EXPECT_FALSE(std::filesystem::exists(folder / "args"));
}

TEST_F(Launcher, WithoutTheProgramNothingOpens) {
    // Hides both the script and any installed xdg-open. The answer must still come, as false;
    // TearDown puts the saved PATH back.
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(open(kPolicy, 0), false);
}

} // namespace
} // namespace desktop::test
