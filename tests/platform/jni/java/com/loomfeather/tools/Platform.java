package com.loomfeather.tools;

// The device's identity. This test host has no unixTime, so that the game's side meets a missing
// method and carries on without a clock.
public final class Platform {
    private Platform() {}

    public static String getDeviceID() { return "device-test-1"; }
    public static String getDeviceName() { return "Test Device"; }
    public static String getOSversion() { return "17"; }
}
