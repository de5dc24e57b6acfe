#pragma once
// Host services of com/app/manager/AndroidManager: game-services scores and achievements, rating,
// links, sharing the game's invitation, and what a finished rewarded video pays.

#include <cstdint>
#include <functional>
#include <string>

namespace hostbridge {
// The invitation that the settings share by e-mail, SMS or WhatsApp (the profile's constants of
// the same text sit above this bridge).
inline constexpr const char kShareGameText[] =
    "Hello! Come and play Casino Game 'Brassmarigol' : Slots, BlackJack, Roulette, Baccarat, and Casino War:";
inline constexpr const char kShareGameSubject[] = "You love playing Casino Game? Come and play with us!";
} // namespace hostbridge

class AppManager {
public:
    // The channels of shareTheGame.
    enum ShareChannel : int32_t { ShareWhatsApp = 0, ShareEmail = 1, ShareSms = 2 };

    // The maker's addresses; settings of the game.
    struct Links {
        std::string moreGames;
        std::string socialPage;
    };

    static AppManager* shared();

    void init() {}
    void configure(Links links);
    // What a finished rewarded video pays is decided above the bridge, where the profile and the
    // scenes are; the game installs it at start-up.
    void setVideoRewardHandler(std::function<void(int32_t amount)> handler);

    // Submits a score to a game-services leaderboard; no answer comes back.
    void sendScore(int32_t score, const std::string& leaderboardId);
    // Unlocks a game-services achievement; no answer comes back.
    void submitAchievement(const std::string& achievementId);
    void rateMe();
    void openUrl(const std::string& address);
    void moreGames();
    void shareTheGame(int32_t channel);
    void likeFacebookPage();
    void likeCommunityPage();
    void showLeaderBoard();
    void loginGameCenter();
    void handleQuitFromMenu();
    void vibration() {}
    void followTwitter() {}
    void setIOSDeviceToken(const std::string& token);
    std::string getIOSDeviceToken();

    // The host's answer to a rewarded video, with the amount it offers.
    void giveVideoReward(int32_t amount);

private:
    AppManager() = default;

    Links links;
    std::function<void(int32_t)> videoRewardHandler;
};
