#include "hostbridge/AppManager.h"

#include "platform/engine/Host.h"
#include "platform/engine/Log.h"

#include <array>

namespace {
constexpr const char* kManagerClass = "com/app/manager/AndroidManager";
}

AppManager* AppManager::shared() {
    static AppManager instance;
    return &instance;
}

void AppManager::sendScore(int32_t score, const std::string& leaderboardId) {
    engine::logGame("sendScore()");
    std::array<engine::HostValue, 2> args{leaderboardId, score};
    engine::callStatic(kManagerClass, "updateTopScoreLeaderboard", "(Ljava/lang/String;I)V", args);
}

void AppManager::submitAchievement(const std::string& achievementId) {
    engine::logGame("submitAchievement()");
    std::array<engine::HostValue, 1> args{achievementId};
    engine::callStatic(kManagerClass, "submitAchievement", "(Ljava/lang/String;)V", args);
}
