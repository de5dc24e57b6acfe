package jnitest;

// Static methods of every value kind that crosses to the host and back.
public final class Echo {
    private static String remembered = "";

    private Echo() {}

    public static boolean not(boolean value) { return !value; }
    public static int plusOne(int value) { return value + 1; }
    public static long combine(int high, long low) { return ((long) high << 32) | (low & 0xffffffffL); }
    public static float half(float value) { return value / 2; }
    public static String join(String first, String second) { return first + "|" + second; }
    public static int codePoints(String text) { return text.codePointCount(0, text.length()); }
    public static String unicode() { return "Zo\u00eb \ud83c\udfb2\u0000end"; }
    public static String nothing() { return null; }
    public static String[] noList() { return null; }
    public static String[] withHole() { return new String[] {"a", null, "c"}; }

    public static String[] reversed(String[] texts) {
        String[] out = new String[texts.length];
        for (int i = 0; i < texts.length; ++i) {
            out[i] = texts[texts.length - 1 - i];
        }
        return out;
    }

    public static String[] many(int count) {
        String[] out = new String[count];
        for (int i = 0; i < count; ++i) {
            out[i] = "item " + i;
        }
        return out;
    }

    public static synchronized void remember(String text) { remembered = text; }
    public static synchronized String remembered() { return remembered; }

    public static void fail() { throw new IllegalStateException("refused"); }
    public static String failText() { throw new IllegalStateException("refused"); }

    // Live threads that the native side attached under its own name.
    public static int attachedThreads() {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals("casino-native")) {
                ++count;
            }
        }
        return count;
    }
}
