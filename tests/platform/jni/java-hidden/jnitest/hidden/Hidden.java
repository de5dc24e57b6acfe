package jnitest.hidden;

// Known only to the application's class loader, as the host classes are on a phone.
public final class Hidden {
    private Hidden() {}

    public static int answer() { return 42; }
}
