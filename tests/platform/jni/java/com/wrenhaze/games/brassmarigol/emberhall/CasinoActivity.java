package com.wrenhaze.games.brassmarigol.emberhall;

import com.app.manager.AndroidManager;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.locks.LockSupport;
import jnitest.Answers;

// A small activity, as a phone's is: a drawing thread of its own launches the game and asks for
// its frames; the activity's UI thread, another, sends it to the background and back; touches come
// from the caller's thread (the activity's input thread); adverts and videos are answered from
// threads of their own.
//
// Its frames come at the display's pace, 60 a second of the wall clock, as a phone's do; the game
// steps each by 1/60 s. Its clock is game time: each frame moves it on by the frame's seconds, so
// that everything the game times by the host's clock (the cloud save's pace, the bonuses)
// follows the frames.
public final class CasinoActivity {
    public static final float FRAME_SECONDS = 1.0f / 60;
    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    private static final ExecutorService drawing = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "drawing");
        thread.setDaemon(true);
        return thread;
    });
    private static final ExecutorService ui = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "ui");
        thread.setDaemon(true);
        return thread;
    });
    private static final long startSeconds = System.currentTimeMillis() / 1000;
    private static volatile double gameSeconds;
    private static int videosAsked;
    private static int clockReads;

    private CasinoActivity() {}

    public static native void videoReward(String amount);
    public static native void shareFbReward();
    private static native void onPushToken(String token);
    private static native boolean onLaunch(int width, int height, String writablePath, String resourcePath);
    private static native void onBackground();
    private static native void onForeground();
    private static native void onFrame(float seconds);
    private static native void onTouchBegan(float x, float y);
    private static native void onTouchMoved(float x, float y);
    private static native void onTouchEnded(float x, float y);
    private static native void onTouchCancelled(float x, float y);

    // The host's clock: the time of the activity's start plus the game time since.
    public static int unixTime() {
        synchronized (CasinoActivity.class) {
            ++clockReads;
        }
        return (int) (startSeconds + (long) gameSeconds);
    }

    public static synchronized int clockReads() { return clockReads; }

    // Every video is watched to the end: the store's manager pays, the activity only reports.
    public static void playRewardedVideo() {
        synchronized (CasinoActivity.class) {
            ++videosAsked;
        }
        Answers.later(() -> {
            AndroidManager.giveVideoReward("250");
            videoReward("250");
        });
    }

    public static synchronized int videosAsked() { return videosAsked; }

    public static void showInterstitialAdmob() {}
    public static void showInterstitialChartboost() {}

    // For the test: the device's push token arrives.
    public static void requestPushToken() { Answers.later(() -> onPushToken("push-token-1")); }

    // The activity's life, each call on its own thread; each returns once the game has taken it.
    public static boolean launch(int width, int height, String writablePath, String resourcePath) {
        boolean[] running = {false};
        onThread(drawing, () -> running[0] = onLaunch(width, height, writablePath, resourcePath));
        return running[0];
    }

    public static void frames(int count) {
        onThread(drawing, () -> {
            long due = System.nanoTime();
            for (int i = 0; i < count; ++i) {
                // The next refresh of the display.
                due += FRAME_NANOS;
                LockSupport.parkNanos(due - System.nanoTime());
                gameSeconds += FRAME_SECONDS;
                onFrame(FRAME_SECONDS);
            }
        });
    }

    // One frame of the given step, which a host may get wrong; the host's clock stays.
    public static void frame(float seconds) { onThread(drawing, () -> onFrame(seconds)); }

    public static void pause() { onThread(ui, CasinoActivity::onBackground); }
    public static void resume() { onThread(ui, CasinoActivity::onForeground); }

    // A tap of the finger at a surface point (pixels, from the top left corner).
    public static void tap(float x, float y) {
        onTouchBegan(x, y);
        onTouchEnded(x, y);
    }

    // For the test: one life cycle and one touch of each kind, from threads of the host's own.
    public static void runLifeCycle() throws InterruptedException {
        Thread thread = new Thread(() -> {
            onLaunch(1920, 1080, "/writable/", "/resources/");
            onFrame(0.25f);
            onTouchBegan(10, 20);
            onTouchMoved(11, 21);
            onTouchEnded(12, 22);
            onTouchCancelled(13, 23);
            onBackground();
            onForeground();
        }, "host-life-cycle");
        thread.start();
        thread.join();
    }

    // For the test: a launch on a folder from a thread of the host's own; whether the game runs.
    public static boolean launchOn(String writablePath) throws InterruptedException {
        boolean[] running = {false};
        Thread thread = new Thread(() -> running[0] = onLaunch(1920, 1080, writablePath, "/resources/"),
                                   "host-launch");
        thread.start();
        thread.join();
        return running[0];
    }

    private static void onThread(ExecutorService thread, Runnable work) {
        Future<?> done = thread.submit(work);
        try {
            done.get();
        } catch (InterruptedException | ExecutionException failure) {
            throw new IllegalStateException(failure);
        }
    }
}
