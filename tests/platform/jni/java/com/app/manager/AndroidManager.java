package com.app.manager;

import java.util.ArrayList;
import java.util.List;
import jnitest.Answers;

// A test store that completes every purchase but the one named "refused", from a thread of its
// own, and keeps the products it was asked for.
public final class AndroidManager {
    private static final List<String> bought = new ArrayList<>();

    private AndroidManager() {}

    private static native void jniOnComplete(String productId);
    private static native void jniOnCancel();
    public static native void giveVideoReward(String amount);

    public static void buyProduct(String productId) {
        synchronized (AndroidManager.class) {
            bought.add(productId);
        }
        if (productId.equals("refused")) {
            Answers.later(AndroidManager::jniOnCancel);
        } else {
            Answers.later(() -> jniOnComplete(productId));
        }
    }

    public static synchronized List<String> bought() { return new ArrayList<>(bought); }

    // The store hands back a purchase that it completed earlier (at start, or while the activity
    // was away behind its dialog), from a thread of its own, and counts it consumed once the call
    // returns.
    public static void completeEarlier(String productId) throws InterruptedException {
        Thread thread = new Thread(() -> jniOnComplete(productId), "store-pending");
        thread.start();
        thread.join();
    }

    public static void updateTopScoreLeaderboard(String leaderboardId, int score) {}
    public static void submitAchievement(String achievementId) {}
    public static void openUrl(String address) {}
    public static void shareTheGame(String text, String subject, int channel) {}
    public static void rateApp() {}
    public static void showLeaderboards() {}
    public static void gameServicesSignIn() {}
    public static void handleQuitFromMenu() {}
    public static void vibration() {}
}
