#include "Classes/Shop/AdmobChartboost.h"

#include "Classes/Profile/GameConstants.h"
#include "Classes/Profile/PlayerProfile.h"
#include "Classes/Shell/BaseScene.h"
#include "hostbridge/HostClasses.h"
#include "platform/engine/Host.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace {

// The offers that ask for a video, as "RewardedPopupScreen" records them.
enum VideoOffer : int32_t {
    NoOffer = 0,
    CoinsOffer = 1,
    FreeSpinOffer = 2,
    // A finished free-spin video whose spins the slot machine has still to grant.
    FreeSpinsDue = 3,
};

void callActivity(const char* method) {
    engine::callStatic(hostbridge::kActivityClass, method, "()V");
}

void jniAndroidShowInterstitialAdmob() {
    callActivity("showInterstitialAdmob");
}

void jniAndroidShowInterstitialChartboost() {
    callActivity("showInterstitialChartboost");
}

void jniAndroidPlayRewardedVideo() {
    callActivity("playRewardedVideo");
}

} // namespace

AdmobChartboost* AdmobChartboost::shared() {
    static AdmobChartboost instance;
    static const bool initialised = (instance.init(), true);
    (void)initialised;
    return &instance;
}

void AdmobChartboost::showInterstitialAdmob() {
    jniAndroidShowInterstitialAdmob();
}

void AdmobChartboost::showInterstitialChartboost() {
    jniAndroidShowInterstitialChartboost();
}

void AdmobChartboost::playRewardedVideo(int32_t) {
    jniAndroidPlayRewardedVideo();
}

void AdmobChartboost::giveVideoReward(int32_t coins) {
    engine::logGame("giveVideoReward: {}", coins);
    BaseScene::creditPlayer(coins, 0);
}

void AdmobChartboost::payFinishedVideo(int32_t amount) {
    PlayerProfile& profile = *PlayerProfile::getInstance();
    // The offer keeps its value after paying: a second video of the same offer pays the same.
    switch (static_cast<int32_t>(profile.typeRewardedPopupScreen())) {
    case CoinsOffer:
        shared()->giveVideoReward(REWARDED_POPUP_SCREEN_COIN);
        break;
    case NoOffer:
        // The host's amount is a reward: a text read as zero or less pays nothing rather than
        // taking coins.
        shared()->giveVideoReward(std::max(amount, 0));
        break;
    case FreeSpinOffer:
        shared()->giveVideoReward(0);
        profile.setRewardedPopupScreen(FreeSpinsDue);
        break;
    default:
        break;
    }
}
