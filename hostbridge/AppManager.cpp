/*
 * Turns the game's requests for host services into static calls on one host class. A public method
 * calls its jni wrapper, which packs the arguments and names the host method, and callManager
 * makes the call without handing back a result. The link methods go through openUrl with an
 * address from configure, so configure has to run before them. Video rewards travel the other way:
 * giveVideoReward passes the amount to the handler that the game installed. The device token skips
 * the host class and lives in the key-value store.
 */
#include "hostbridge/AppManager.h"

#include "hostbridge/HostClasses.h"
#include "platform/engine/Host.h"
#include "platform/engine/KeyValueStore.h"
#include "platform/engine/Log.h"

#include <array>

namespace {

constexpr const char* kDeviceTokenKey = "device_token";

// The signature is a JNI descriptor and must agree with args in number, order and type; methods
// without parameters rely on the empty default.
void callManager(const char* method, const char* signature, std::span<const engine::HostValue> args = {}) {
    // A method the host lacks is skipped without a word: the game goes on without that service.
    engine::callStatic(hostbridge::kAndroidManagerClass, method, signature, args);
}

// One wrapper per host method of the manager class.
void jniAndroidRateApp() {
    callManager("rateApp", "()V");
}

void jniAndroidUpdateTopScoreLeaderboard(const std::string& leaderboardId, int32_t score) {
    std::array<engine::HostValue, 2> args{leaderboardId, score};
    callManager("updateTopScoreLeaderboard", "(Ljava/lang/String;I)V", args);
}

void jniSubmitAchievement(const std::string& achievementId) {
    std::array<engine::HostValue, 1> args{achievementId};
    callManager("submitAchievement", "(Ljava/lang/String;)V", args);
}

void jniAndroidOpenUrl(const std::string& address) {
    std::array<engine::HostValue, 1> args{address};
    callManager("openUrl", "(Ljava/lang/String;)V", args);
}

void jniAndroidShareTheGame(const std::string& text, const std::string& subject, int32_t channel) {
    std::array<engine::HostValue, 3> args{text, subject, channel};
    callManager("shareTheGame", "(Ljava/lang/String;Ljava/lang/String;I)V", args);
}

void jniAndroidShowLeaderboards() {
    callManager("showLeaderboards", "()V");
}

void jniAndroidGameServicesSignIn() {
    callManager("gameServicesSignIn", "()V");
}

void jniAndroidHandleQuitFromMenu() {
    callManager("handleQuitFromMenu", "()V");
}

// Nothing in the game asks the device to vibrate; the wrapper stays beside its host method.
[[maybe_unused]] void jniAndroidVibration() {
    callManager("vibration", "()V");
}

} // namespace

AppManager* AppManager::shared() {
    static AppManager instance;
    // The comma expression turns the void init() into a value, so a static can hold it and init
    // runs once, on the first call.
    static const bool initialised = (instance.init(), true);
    (void)initialised;
    return &instance;
}

void AppManager::configure(Links newLinks) {
    links = std::move(newLinks);
}

void AppManager::setVideoRewardHandler(std::function<void(int32_t)> handler) {
    videoRewardHandler = std::move(handler);
}

void AppManager::sendScore(int32_t score, const std::string& leaderboardId) {
    engine::logGame("sendScore()");
    jniAndroidUpdateTopScoreLeaderboard(leaderboardId, score);
}

void AppManager::submitAchievement(const std::string& achievementId) {
    engine::logGame("submitAchievement()");
    jniSubmitAchievement(achievementId);
}

void AppManager::rateMe() {
    engine::logGame("rateMe()");
    jniAndroidRateApp();
}

void AppManager::openUrl(const std::string& address) {
    engine::logGame("openUrl()");
    jniAndroidOpenUrl(address);
}

void AppManager::moreGames() {
    engine::logGame("moreGames()");
    openUrl(links.moreGames);
}

void AppManager::shareTheGame(int32_t channel) {
    // The channel is passed on unchecked as a plain integer, so ShareEmail reaches the host as 1.
    jniAndroidShareTheGame(hostbridge::kShareGameText, hostbridge::kShareGameSubject, channel);
}

void AppManager::likeFacebookPage() {
    engine::logGame("likeFacebookPage()");
    openUrl(links.socialPage);
}

void AppManager::likeCommunityPage() {
    engine::logGame("likeCommunityPage()");
    openUrl("");
}

void AppManager::showLeaderBoard() {
    engine::logGame("showLeaderboard()");
    jniAndroidShowLeaderboards();
}

void AppManager::loginGameCenter() {
    jniAndroidGameServicesSignIn();
}

void AppManager::handleQuitFromMenu() {
    jniAndroidHandleQuitFromMenu();
}

void AppManager::setIOSDeviceToken(const std::string& token) {
    engine::KeyValueStore::shared().setString(kDeviceTokenKey, token);
}

std::string AppManager::getIOSDeviceToken() {
    // With no token stored, the fallback is the four-letter text "null", so callers can't detect
    // absence by testing for an empty string.
    return engine::KeyValueStore::shared().getString(kDeviceTokenKey, "null");
}

void AppManager::giveVideoReward(int32_t amount) {
    engine::logGame("reward from video: {}", amount);
    // Calling an empty std::function would throw; without a handler the amount is only logged.
    if (videoRewardHandler) {
        videoRewardHandler(amount);
    }
}
