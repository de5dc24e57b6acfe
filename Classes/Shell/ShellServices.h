#pragma once
// What the shell needs from the folders above it: the backend login and cloud-save pump, the social
// bridge, the host's store pages and videos, and the screens of the games, the shop and the social
// folder. The application fills this in at start-up; a hook left empty means that part of the game
// is not there, and the shell then does nothing (and logs it) where it would have used it.

#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A coin change of another online player, settled through the backend.
struct ForeignPlayerChange {
    std::string playerId;
    int32_t coins = 0;
};

struct ShellServices {
    using SceneBuilder = std::function<engine::Ref<engine::Scene>(const std::string& parameter)>;
    using ShowOn = std::function<void(engine::Node* node)>;

    // Backend. Both logins answer with the events "PLAYFAB_READY" or "PLAYFAB_LOGIN_ERROR".
    std::function<void()> loginWithDeviceId;
    std::function<void(const std::string& accessToken)> loginWithFacebook;
    // The cloud-save pump; it decides itself whether an upload is due.
    std::function<void()> updateCloudSave;
    // Asks for the leaderboard around the player of an entered tournament; the backend handles
    // the answer (and the prize of a finished period).
    std::function<void(const std::string& tournamentId)> checkTournament;
    std::function<void(const std::vector<ForeignPlayerChange>& changes)> addCoinsToOtherPlayers;

    // Social bridge. The login continuation may run on a host thread.
    std::function<bool()> facebookIsLoggedIn;
    std::function<std::string()> facebookAccessToken;
    std::function<void(std::function<void(bool success)>)> facebookLogin;
    // The stored picture of a user, or empty (starting a download when asked to).
    std::function<std::string(const std::string& userId, bool fetch)> facebookPicture;

    // Host pages and adverts.
    std::function<void()> rateMe;
    std::function<void()> moreGames;
    std::function<void(const std::string& address)> openUrl;
    std::function<void()> playRewardedVideo;
    std::string socialPageAddress;

    // Scenes built by the loading splash, by target number (0, the main menu, is the shell's own).
    std::array<SceneBuilder, 14> sceneBuilders;
    // The name of the theme that a level unlocks, empty when none.
    std::function<std::string(uint32_t level)> themeUnlockedOnLevel;

    // Screens of the folders above, each shown over the scene of the given node.
    // The shop, at the given z-order + 1 in the scene of the node.
    std::function<void(engine::Node* node, int32_t z)> showShop;
    ShowOn showSettings;
    ShowOn showFriends;
    ShowOn showTournaments;
    ShowOn showSignup;
    ShowOn showDailyWheel;
    ShowOn showFacebookPopup;
    // The slots mode chooser; the continuation gets the chosen mode (0: single game).
    std::function<void(engine::Node* node, std::function<void(int32_t mode)> chosen)> showModeChooser;
};

// The process-wide hooks; the application fills them in before the first scene runs.
ShellServices& shellServices();

// Logs that a feature is not in this build.
void logMissingService(const char* what);

// Runs a hook when it is set; otherwise logs that the named feature is not available.
template <typename Function, typename... Args>
bool callService(const Function& hook, const char* what, Args&&... args) {
    if (!hook) {
        logMissingService(what);
        return false;
    }
    hook(std::forward<Args>(args)...);
    return true;
}
