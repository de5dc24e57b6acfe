package com.loomfeather.tools;

import com.wrenhaze.games.brassmarigol.emberhall.CasinoActivity;

// The device's identity and clock. This test host has no getOSversion, so that the game's side
// meets a missing method and carries on without it.
public final class Platform {
    private Platform() {}

    public static int unixTime() { return CasinoActivity.unixTime(); }
    public static String getDeviceID() { return "device-test-1"; }
    public static String getDeviceName() { return "Test Device"; }
}
