package com.loomfeather.tools;

public final class Connectivity {
    private Connectivity() {}

    public static boolean isConnectedToInternet() { return true; }
}
