#include "platform/desktop/DesktopHost.h"

#include "hostbridge/HostAnswers.h"
#include "hostbridge/HostClasses.h"
#include "platform/desktop/DemoSocialDirectory.h"
#include "platform/desktop/DeviceId.h"
#include "platform/desktop/FacebookStandIn.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <sys/utsname.h>

namespace desktop {

using engine::HostValue;

namespace {

constexpr const char* kSocialSessionFile = "social-session";
// What the player is told when a page or the store's rating cannot be opened on the desktop.
constexpr const char* kNotOpenedText = "No web browser could open the page.\n{}";
constexpr const char* kNoPageText = "This page cannot be opened on the desktop.";
constexpr const char* kNoRatingText = "The game cannot be rated on the desktop: it is in no store here.";

std::string channelName(int32_t channel) {
    switch (channel) {
    case 0:
        return "WhatsApp";
    case 1:
        return "e-mail";
    case 2:
        return "SMS";
    default:
        return fmt::format("channel {}", channel);
    }
}

// One uname call serves two texts: release true gives the system's name and release, false gives
// "Desktop" with the machine type, such as "Desktop (x86_64)". If uname fails, fixed words stand
// in.
std::string systemText(bool release) {
    utsname names{};
    if (uname(&names) != 0) {
        return release ? "unknown" : "Desktop";
    }
    return release ? fmt::format("{} {}", names.sysname, names.release)
                   : fmt::format("Desktop ({})", names.machine);
}

// The empty value that handlers with a V (void) signature return. callStatic still wraps it in an
// optional, so it differs from nullopt, which means no such method or unfit arguments.
const HostValue kNone{};

} // namespace

void DesktopHost::setSocialDirectory(std::shared_ptr<const SocialDirectory> directory) {
    if (!directory) {
        return;
    }
    options.socialDirectory = directory;
    facebook->setDirectory(std::move(directory));
}

DesktopHost::DesktopHost(DesktopHostOptions givenOptions)
    : options(std::move(givenOptions)) {
    if (!options.socialDirectory) {
        options.socialDirectory = std::make_shared<DemoSocialDirectory>();
    }
    facebook =
        std::make_unique<FacebookStandIn>(options.socialDirectory, options.dataDirectory / kSocialSessionFile,
                                          options.socialUserId, requests, script);
    addPlatformMethods();
    addStoreMethods();
    addAdvertMethods();
    addShareMethods();
    facebook->addMethods(table);
}

// Defined here, where FacebookStandIn is a complete type; the header just declares it, and
// unique_ptr needs the full type to delete it.
DesktopHost::~DesktopHost() = default;

std::optional<HostValue> DesktopHost::callStatic(std::string_view classPath, std::string_view method,
                                                 std::string_view signature,
                                                 std::span<const HostValue> args) {
    HostMethod implementation;
    {
        std::lock_guard lock(tableMutex);
        const HostMethod* found = table.find(classPath, method, signature);
        if (!found) {
            return std::nullopt;
        }
        // A copy, so that the handler stays valid once the lock is released, even if setMissing
        // changes the table meanwhile.
        implementation = *found;
    }
    // Unfit arguments end the call before it is recorded, so the history holds calls that went on
    // to a handler.
    if (!argumentsFit(signature, args)) {
        engine::logLine(
            engine::LogLevel::Error, "DesktopHost",
            fmt::format("{}.{}{} called with arguments of other types", classPath, method, signature));
        return std::nullopt;
    }
    // The lock belongs to the if statement and is released before the handler runs. With 4096
    // calls stored, the next one pushes out the oldest.
    if (std::lock_guard lock(callsMutex); recordingCalls) {
        callHistory.push_back({std::string(classPath), std::string(method), std::string(signature),
                               std::vector<HostValue>(args.begin(), args.end())});
        if (callHistory.size() > kCallHistory) {
            callHistory.pop_front();
        }
    }
    // The method runs without the table's lock: an answer given during the call may call again.
    return implementation(HostArgs(args));
}

void DesktopHost::offer(std::string_view method, StandInKind kind, std::string text,
                        std::function<void()> onComplete, std::function<void()> onCancel) {
    offerStandIn(requests, script, method,
                 {kind, std::move(text), std::move(onComplete), std::move(onCancel)});
}

void DesktopHost::openLink(const std::string& address) {
    // May run after openLink has returned, on the launcher's thread, so it holds its own copy of
    // the address.
    const auto tell = [this, address] {
        offer("openUrl", StandInKind::Notice,
              address.empty() ? std::string(kNoPageText) : fmt::format(kNotOpenedText, address), {});
    };
    // Only the settings' own pages: an address from anywhere else is never handed to the browser.
    const auto& allowed = options.linkAddresses;
    if (address.empty() || std::find(allowed.begin(), allowed.end(), address) == allowed.end()) {
        engine::logInfo("desktop: a page that is none of the settings' is not opened: {}", address);
        tell();
        return;
    }
    auto answer = [tell](bool opened) {
        if (!opened) {
            tell();
        }
    };
    if (options.openLink) {
        options.openLink(address, std::move(answer));
        return;
    }
    if (!launcher) {
        launcher = std::make_unique<BrowserLauncher>();
    }
    launcher->open(address, std::move(answer));
}

const std::string& DesktopHost::deviceId() {
    // Under the lock two first callers cannot each create an id. Once set, the value is not
    // changed again, so the reference stays good after the lock is released.
    std::lock_guard lock(deviceMutex);
    if (!device) {
        device = readOrCreateDeviceId(options.dataDirectory);
    }
    return *device;
}

void DesktopHost::storeFilesAgain() {
    // deviceId() reads or makes the id if nobody has asked for it yet. A failed write is logged,
    // and the social files are still attempted.
    if (!storeDeviceId(options.dataDirectory, deviceId())) {
        engine::logInfo("The device id could not be written again to {}", options.dataDirectory.string());
    }
    facebook->storeFilesAgain();
}

void DesktopHost::addPlatformMethods() {
    const char* platform = hostbridge::kPlatformClass;
    table.add(platform, "unixTime", "()I", [this](const HostArgs&) {
        // Adding as unsigned makes the wrap defined: 2147483647 with an offset of 1 gives
        // -2147483648, and an offset of -10 takes 10 seconds off. The offset also applies to a
        // pinned time.
        const auto now = clockPinned ? static_cast<std::time_t>(pinnedTime.load())
                                     : std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        // The game clock is 32 bits wide and wraps with it.
        return HostValue{
            static_cast<int32_t>(static_cast<uint32_t>(now) + static_cast<uint32_t>(clockOffset.load()))};
    });
    table.add(platform, "getDeviceID", "()S", [this](const HostArgs&) { return HostValue{deviceId()}; });
    table.add(platform, "getDeviceName", "()S", [](const HostArgs&) { return HostValue{systemText(false)}; });
    table.add(platform, "getOSversion", "()S", [](const HostArgs&) { return HostValue{systemText(true)}; });
    // Pictures come from the local server, which is always within reach.
    table.add(hostbridge::kConnectivityClass, "isConnectedToInternet", "()Z",
              [](const HostArgs&) { return HostValue{true}; });
}

void DesktopHost::addStoreMethods() {
    const char* manager = hostbridge::kAndroidManagerClass;
    table.add(manager, "buyProduct", "(S)V", [this](const HostArgs& args) {
        // The purchase callback keeps its own copy of the id, since the answer can come after this
        // call and its arguments are gone. Cancelling reports no product.
        const std::string& productId = args.text(0);
        offer(
            "buyProduct", StandInKind::Purchase,
            fmt::format("Store stand-in: no money is taken.\nBuy {}?", productId),
            [productId] { hostbridge::onPurchaseComplete(productId); },
            [] { hostbridge::onPurchaseCancel(); });
        return kNone;
    });
    table.add(manager, "openUrl", "(S)V", [this](const HostArgs& args) {
        openLink(args.text(0));
        return kNone;
    });
    table.add(manager, "rateApp", "()V", [this](const HostArgs&) {
        offer("rateApp", StandInKind::Notice, kNoRatingText, {});
        return kNone;
    });
    table.add(manager, "shareTheGame", "(SSI)V", [this](const HostArgs& args) {
        offer("shareTheGame", StandInKind::Share,
              fmt::format("Share stand-in: nothing is sent by {}.\n{}\n{}", channelName(args.integer(2)),
                          args.text(1), args.text(0)),
              {});
        return kNone;
    });
    // Scores and achievements are frequent and answer nothing: they are only recorded.
    table.add(manager, "updateTopScoreLeaderboard", "(SI)V", [](const HostArgs&) { return kNone; });
    table.add(manager, "submitAchievement", "(S)V", [](const HostArgs&) { return kNone; });
    // Registered although they do nothing, so that callStatic finds them and returns an empty
    // value instead of nullopt.
    for (const char* method : {"showLeaderboards", "gameServicesSignIn", "handleQuitFromMenu", "vibration"}) {
        table.add(manager, method, "()V", [](const HostArgs&) { return kNone; });
    }
}

void DesktopHost::addAdvertMethods() {
    const char* activity = hostbridge::kActivityClass;
    table.add(activity, "playRewardedVideo", "()V", [this](const HostArgs&) {
        // No cancel callback is given, so a video broken off reports no reward.
        offer("playRewardedVideo", StandInKind::Video,
              "Rewarded video stand-in: no advert is shown.\nWatch the video to the end?",
              [] { hostbridge::onVideoReward(kVideoRewardAmount); });
        return kNone;
    });
    for (const char* method : {"showInterstitialAdmob", "showInterstitialChartboost"}) {
        // The name points at a string literal, so the copied pointer outlives the loop.
        table.add(activity, method, "()V", [this, method](const HostArgs&) {
            offer(method, StandInKind::Advert, "Advert stand-in: an advert would show here.", {});
            return kNone;
        });
    }
}

void DesktopHost::addShareMethods() {
    const char* share = hostbridge::kShareManagerClass;
    table.add(share, "shareURLFacebook", "(SS)V", [this](const HostArgs& args) {
        offer("shareURLFacebook", StandInKind::Share,
              fmt::format("Share stand-in: nothing is posted.\nShare {}?", args.text(0)),
              [] { hostbridge::onShareFbReward(); });
        return kNone;
    });
    // The popup that shares a picture pays by itself, so the host reports nothing.
    table.add(share, "sharePhotoFacebook", "(SS)V", [this](const HostArgs&) {
        offer("sharePhotoFacebook", StandInKind::Share,
              "Share stand-in: nothing is posted.\nShare the picture?", {});
        return kNone;
    });
}

void DesktopHost::setMissing(std::string_view classPath, std::string_view method, bool missing) {
    // Same lock as the lookup in callStatic; a handler already copied out there still runs.
    std::lock_guard lock(tableMutex);
    table.setMissing(classPath, method, missing);
}

void DesktopHost::scriptNext(std::string method, ScriptedAnswer answer) {
    script.script(std::move(method), answer);
}

std::vector<HostCall> DesktopHost::calls() const {
    std::lock_guard lock(callsMutex);
    return {callHistory.begin(), callHistory.end()};
}

void DesktopHost::recordCalls(bool on) {
    // Turning recording off keeps the calls already stored; clearCalls drops them.
    std::lock_guard lock(callsMutex);
    recordingCalls = on;
}

void DesktopHost::clearCalls() {
    std::lock_guard lock(callsMutex);
    callHistory.clear();
}

void DesktopHost::pinClock(int64_t unixSeconds) {
    // The flag is set last: a thread that sees it for the first time also sees the new time. The
    // offset is cleared so that unixTime answers exactly this time, until setClockOffset adds to
    // it: pinned at 1000 with an offset of 60 it answers 1060.
    clockOffset = 0;
    pinnedTime = unixSeconds;
    clockPinned = true;
}

void DesktopHost::setClockOffset(int32_t seconds) {
    clockOffset = seconds;
}

std::vector<std::tuple<std::string, std::string, std::string>> DesktopHost::methods() const {
    std::lock_guard lock(tableMutex);
    return table.entries();
}

} // namespace desktop
