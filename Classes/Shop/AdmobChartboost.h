#pragma once
// Adverts and rewarded videos of the host activity, and the coins a finished video pays.

#include <cstdint>

class AdmobChartboost {
public:
    static AdmobChartboost* shared();

    void init() {}
    void showInterstitialAdmob();
    void showInterstitialChartboost();
    void showBannerAdmob() {}
    // Every caller passes 0; the reward comes later through the host's video answer.
    void playRewardedVideo(int32_t unused);
    // Credits the coins (0 only saves the profile).
    void giveVideoReward(int32_t coins);

    // The host's video answer, paid by the offer that started the video ("RewardedPopupScreen").
    static void payFinishedVideo(int32_t amount);

private:
    AdmobChartboost() = default;
};
