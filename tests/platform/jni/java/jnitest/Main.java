package jnitest;

// Loads the game's library and the test library beside it, then runs the native tests, which
// call the host classes through the game's host and wait for their answers.
public final class Main {
    private Main() {}

    private static native int runTests(String[] arguments);

    public static void main(String[] arguments) {
        System.load(arguments[0]);
        System.load(arguments[1]);
        String[] rest = java.util.Arrays.copyOfRange(arguments, 2, arguments.length);
        int failed = runTests(rest);
        System.out.flush();
        System.exit(failed == 0 ? 0 : 1);
    }
}
