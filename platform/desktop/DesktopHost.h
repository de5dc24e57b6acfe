#pragma once
// The host of the desktop game, in place of the phone's host classes. It takes no money and
// contacts no outside service: a purchase, video, advert, share or social login becomes a
// stand-in request in standIn() that the shell shows as a small panel, and the answers go back
// through the same native entry points a phone's host would call (hostbridge/HostAnswers.h).
// The settings' own pages (the social page, the privacy policy) open in the desktop's browser;
// what cannot be opened is said in a notice panel.
//
// Methods are found by class path, name and signature at every call and return at once. Tests
// can take a method away, fix the answer of the next request and read the calls made.

#include "platform/desktop/AnswerScript.h"
#include "platform/desktop/BrowserLauncher.h"
#include "platform/desktop/HostMethodTable.h"
#include "platform/desktop/SocialDirectory.h"
#include "platform/desktop/StandIn.h"
#include "platform/engine/Host.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class FacebookStandIn;

struct DesktopHostOptions {
    // The game's writable directory: the device id and the social login are kept there.
    std::filesystem::path dataDirectory;
    // The social stand-in's users; null: the built-in demo users, without pictures.
    std::shared_ptr<const SocialDirectory> socialDirectory;
    // The demo user whom the stand-in login logs in as; empty: the first user who does not play yet.
    std::string socialUserId;
    // The outside pages the game may open (the settings' addresses); any other is refused.
    std::vector<std::string> linkAddresses;
    // Opens a page; empty: the desktop's browser, through xdg-open.
    LinkOpener openLink;
};

// One call that reached a method of the host.
struct HostCall {
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<engine::HostValue> args;
};

// What a completed stand-in video pays, as the host's decimal text.
inline constexpr const char* kVideoRewardAmount = "1000";

class DesktopHost : public engine::Host {
public:
    explicit DesktopHost(DesktopHostOptions options);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    std::optional<engine::HostValue> callStatic(std::string_view classPath, std::string_view method,
                                                std::string_view signature,
                                                std::span<const engine::HostValue> args) override;

    StandIn& standIn() { return requests; }
    // The game's own data folder, where the host keeps its small files.
    const std::filesystem::path& dataDirectory() const { return options.dataDirectory; }
    // Writes the host's files of the data folder again (the device id, the social login and the
    // social users' secrets), for a folder that was removed while the game ran.
    void storeFilesAgain();
    // Replaces the social stand-in's users (the local server's, once its address is known); made
    // at start-up, before the game's first call.
    void setSocialDirectory(std::shared_ptr<const SocialDirectory> directory);

    // Test controls.
    // Makes a method (every signature of it; an empty name: the whole class) missing or present.
    void setMissing(std::string_view classPath, std::string_view method, bool missing = true);
    // Fixes the answer of the next request of a method (an empty name: of any request).
    void scriptNext(std::string method, ScriptedAnswer answer);
    // The calls made since recording began, oldest first; the host keeps the most recent
    // kCallHistory of them. A game that no test watches records nothing.
    void recordCalls(bool on);
    std::vector<HostCall> calls() const;
    void clearCalls();
    // Seconds added to the real clock by unixTime.
    void setClockOffset(int32_t seconds);
    // From now on unixTime answers this time, whatever the real clock does, until pinned again.
    void pinClock(int64_t unixSeconds);
    // Every method of the host, as (class path, name, full signature).
    std::vector<std::tuple<std::string, std::string, std::string>> methods() const;

    static constexpr size_t kCallHistory = 4096;

private:
    void addPlatformMethods();
    void addStoreMethods();
    void addAdvertMethods();
    void addShareMethods();
    void offer(std::string_view method, StandInKind kind, std::string text, std::function<void()> onComplete,
               std::function<void()> onCancel = {});
    // Opens one of the settings' pages in the browser, or tells the player it cannot be opened.
    void openLink(const std::string& address);
    const std::string& deviceId();

    DesktopHostOptions options;
    // Declared before the social stand-in, whose waiting answers refer to it.
    StandIn requests;
    AnswerScript script;
    std::unique_ptr<FacebookStandIn> facebook;

    mutable std::mutex tableMutex;
    HostMethodTable table;

    mutable std::mutex callsMutex;
    std::deque<HostCall> callHistory;
    bool recordingCalls = false;

    std::atomic<int32_t> clockOffset{0};
    std::atomic<bool> clockPinned{false};
    std::atomic<int64_t> pinnedTime{0};
    std::mutex deviceMutex;
    std::optional<std::string> device;
    // Last, so that its waiters have stopped before anything they answer to goes.
    std::unique_ptr<BrowserLauncher> launcher;
};

} // namespace desktop
