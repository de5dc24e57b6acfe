package jnitest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

// Loads the game's library and the test library beside it, then runs the native tests, which
// call the host classes through the game's host and wait for their answers. Some classes are
// known only to a class loader of the application's own, as on a phone; it is the current one
// while the game's library loads.
// Arguments: game library, test library, jar of the application's own classes, test options.
public final class Main {
    private Main() {}

    private static native int runTests(String[] arguments);

    public static void main(String[] arguments) throws Exception {
        URL[] own = {new File(arguments[2]).toURI().toURL()};
        Thread.currentThread().setContextClassLoader(new URLClassLoader(own, Main.class.getClassLoader()));
        System.load(arguments[0]);
        System.load(arguments[1]);
        String[] rest = java.util.Arrays.copyOfRange(arguments, 3, arguments.length);
        int failed = runTests(rest);
        System.out.flush();
        System.exit(failed == 0 ? 0 : 1);
    }
}
