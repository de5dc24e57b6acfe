/*
 * Lets a driver steer the running game through the same singletons that play uses: it jumps to a
 * scene by number, reads and writes profile values, and follows balance changes as text lines. A
 * jump goes through the loading splash, so the target scene is not yet showing when the call
 * returns.
 */
#include "Classes/App/DriveHooks.h"

#include "Classes/App/DesktopServices.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/LoadingSplash.h"
#include "Classes/Shell/ShellServices.h"
#include "platform/engine/Stage.h"

#include <array>

namespace app {
namespace {

// The class of the scene that each target of the loading splash leads to.
constexpr std::array<const char*, 14> kTargetClasses{
    "MainMenuScene",
    "SlotsSelectThemeScene",
    "SlotsGameScene",
    "SlotsGameScene",
    "RouletteSelectThemeScene",
    "RouletteGameScene",
    "BaccaratSelectThemeScene",
    "BaccaratGameScene",
    "BJSelectThemeScene",
    "BJGameScene",
    "CasinowarThemeScene",
    "CasinowarGameScene",
    "CapsaThemeScene",
    "CapsaLobbyScene",
};

} // namespace

// The number serves as index into the class names and the scene builders and as the splash's enum
// value, so all three must keep one order. Targets 2 and 3 both report SlotsGameScene. On false,
// `className` is left as it was.
bool openTargetScene(int32_t target, const std::string& parameter, std::string& className) {
    // The main menu is the shell's own; every other target is a scene of a later folder.
    if (target < 0 || target >= static_cast<int32_t>(kTargetClasses.size()) ||
        (target != 0 && !shellServices().sceneBuilders[static_cast<size_t>(target)])) {
        return false;
    }
    className = kTargetClasses[static_cast<size_t>(target)];
    engine::Stage::shared().replaceScene(
        LoadingSplash::createScene(static_cast<LoadingSplash::TargetSceneType>(target), parameter));
    return true;
}

// A key stored with an empty text looks the same as an absent one.
std::string profileValue(const std::string& key) {
    return PlayerProfile::getInstance()->getStringValue(key, "");
}

void setProfileValue(const std::string& key, const std::string& value) {
    auto* profile = PlayerProfile::getInstance();
    profile->setStringValue(key, value);
    // True also asks for the cloud copy, so the new value is not only in the local file.
    profile->Save(true);
}

void watchBalances(std::function<void(std::string line)> note) {
    // An empty function must not be wrapped below: calling it at the next balance change would
    // throw.
    if (!note) {
        PlayerProfile::getInstance()->setBalanceWatcher(nullptr);
        return;
    }
    PlayerProfile::getInstance()->setBalanceWatcher(
        [note = std::move(note)](const PlayerProfile::BalanceChange& change) {
            note(change.currency + ' ' + change.operation + ' ' + change.before + ' ' + change.after);
        });
}

void followGameClock(int64_t offsetSeconds) {
    setServicesClockOffset(offsetSeconds);
}

} // namespace app
