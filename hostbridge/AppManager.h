#pragma once
// Host services of com/app/manager/AndroidManager: game-services scores and achievements, and the
// store, rating and links of the shop.

#include <cstdint>
#include <string>

class AppManager {
public:
    static AppManager* shared();

    // Submits a score to a game-services leaderboard; no answer comes back.
    void sendScore(int32_t score, const std::string& leaderboardId);
    // Unlocks a game-services achievement; no answer comes back.
    void submitAchievement(const std::string& achievementId);

private:
    AppManager() = default;
};
