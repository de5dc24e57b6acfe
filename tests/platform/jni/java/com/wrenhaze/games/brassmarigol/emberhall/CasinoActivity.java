package com.wrenhaze.games.brassmarigol.emberhall;

import com.app.manager.AndroidManager;
import jnitest.Answers;

// The activity's adverts and videos, its answers, and the life-cycle calls it makes into the game.
public final class CasinoActivity {
    private CasinoActivity() {}

    public static native void videoReward(String amount);
    public static native void shareFbReward();
    private static native void onPushToken(String token);
    private static native void onLaunch(int width, int height);
    private static native void onBackground();
    private static native void onForeground();
    private static native void onFrame(float seconds);

    // Every video is watched to the end: the store's manager pays, the activity only reports.
    public static void playRewardedVideo() {
        Answers.later(() -> {
            AndroidManager.giveVideoReward("250");
            videoReward("250");
        });
    }

    public static void showInterstitialAdmob() {}
    public static void showInterstitialChartboost() {}

    // For the test: the device's push token arrives.
    public static void requestPushToken() { Answers.later(() -> onPushToken("push-token-1")); }

    // For the test: one life cycle, from a thread of the host's own.
    public static void runLifeCycle() throws InterruptedException {
        Thread thread = new Thread(() -> {
            onLaunch(1920, 1080);
            onFrame(0.25f);
            onBackground();
            onForeground();
        }, "host-life-cycle");
        thread.start();
        thread.join();
    }
}
