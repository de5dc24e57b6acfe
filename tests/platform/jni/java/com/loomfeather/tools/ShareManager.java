package com.loomfeather.tools;

import com.wrenhaze.games.brassmarigol.emberhall.CasinoActivity;
import jnitest.Answers;

public final class ShareManager {
    private ShareManager() {}

    // Every link share completes and is reported once.
    public static void shareURLFacebook(String address, String text) {
        Answers.later(CasinoActivity::shareFbReward);
    }

    public static void sharePhotoFacebook(String path, String text) {}
}
