package jnitest;

import java.util.ArrayList;
import java.util.List;

// The test host answers from threads of its own, as a phone's host does; the game's side waits
// for the answers and then joins these threads, so that an answer sent twice would be seen.
public final class Answers {
    private static final List<Thread> threads = new ArrayList<>();
    private static int count;

    private Answers() {}

    public static synchronized void later(Runnable answer) {
        Thread thread = new Thread(answer, "host-answer-" + (++count));
        threads.add(thread);
        thread.start();
    }

    public static void joinAll() throws InterruptedException {
        List<Thread> started;
        synchronized (Answers.class) {
            started = new ArrayList<>(threads);
            threads.clear();
        }
        for (Thread thread : started) {
            thread.join();
        }
    }
}
