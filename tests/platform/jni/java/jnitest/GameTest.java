package jnitest;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.ServerSocket;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.Random;
import java.util.concurrent.TimeUnit;

// The game's library played by a phone, twice: the services run as their own program on a free
// loopback address, and each run of the phone (Phone) is a Java process of its own that
// loads nothing but the library, with the JNI checks on. The second run is a relaunch on the
// first one's folder. The backend's log goes to the phone that runs, which waits on it.
// Arguments: java, the test host's jar, game library, resource folder, casino-server, work folder.
public final class GameTest {
    private static final int HTTP_PORT = 12347;
    private static final int ROOM_PORT = 12346;
    private static final long RUN_SECONDS = 240;

    private static PrintStream phoneInput;

    private GameTest() {}

    public static void main(String[] arguments) throws Exception {
        String java = arguments[0];
        String jar = arguments[1];
        String library = arguments[2];
        String resources = arguments[3];
        String serverProgram = arguments[4];
        Path work = Path.of(arguments[5]);
        Files.createDirectories(work);
        Path server = Files.createTempDirectory(work, "server");
        Path phone = Files.createTempDirectory(work, "phone");

        String address = freeLoopbackAddress();
        Process services =
            new ProcessBuilder(serverProgram, "--listen", address, "--data", server.toString()).start();
        forwardBackendLog(services);
        int failed = 0;
        try {
            // The services say so once they listen.
            BufferedReader output =
                new BufferedReader(new InputStreamReader(services.getInputStream(), StandardCharsets.UTF_8));
            String ready = output.readLine();
            System.out.println(ready);
            if (ready == null || !ready.contains("listening")) {
                throw new IllegalStateException("casino-server did not start");
            }
            for (String name : List.of("first", "again")) {
                Process run = new ProcessBuilder(java, "-Xcheck:jni", "-cp", jar, "jnitest.Phone", name,
                                                 library, resources, phone.toString(), address)
                                  .redirectOutput(ProcessBuilder.Redirect.INHERIT)
                                  .redirectError(ProcessBuilder.Redirect.INHERIT)
                                  .start();
                setPhoneInput(new PrintStream(run.getOutputStream(), true, StandardCharsets.UTF_8));
                boolean ended = run.waitFor(RUN_SECONDS, TimeUnit.SECONDS);
                setPhoneInput(null);
                if (!ended) {
                    run.destroyForcibly();
                    System.err.println("game test: the " + name + " run did not end");
                    failed = 1;
                    break;
                }
                if (run.exitValue() != 0) {
                    System.err.println("game test: the " + name + " run failed (" + run.exitValue() + ")");
                    failed = 1;
                    break;
                }
            }
        } finally {
            services.destroy();
            services.waitFor(30, TimeUnit.SECONDS);
        }
        System.exit(failed);
    }

    // An address of 127/8 on which both ports of the services are free.
    private static String freeLoopbackAddress() throws IOException {
        Random random = new Random();
        for (int attempt = 0; attempt < 100; ++attempt) {
            String address = "127." + (1 + random.nextInt(254)) + "." + random.nextInt(256) + "." +
                             (1 + random.nextInt(254));
            InetAddress host = InetAddress.getByName(address);
            try (ServerSocket http = new ServerSocket(); ServerSocket rooms = new ServerSocket()) {
                http.bind(new InetSocketAddress(host, HTTP_PORT));
                rooms.bind(new InetSocketAddress(host, ROOM_PORT));
                return address;
            } catch (IOException taken) {
                // Another address.
            }
        }
        throw new IOException("no free loopback address");
    }

    private static synchronized void setPhoneInput(PrintStream input) {
        if (phoneInput != null) {
            phoneInput.close();
        }
        phoneInput = input;
    }

    // Each line of the backend's log is shown and handed to the phone that runs.
    private static void forwardBackendLog(Process services) {
        Thread reader = new Thread(() -> {
            try (BufferedReader lines = new BufferedReader(
                     new InputStreamReader(services.getErrorStream(), StandardCharsets.UTF_8))) {
                for (String line; (line = lines.readLine()) != null;) {
                    System.out.println("server: " + line);
                    synchronized (GameTest.class) {
                        if (phoneInput != null) {
                            phoneInput.println(line);
                        }
                    }
                }
            } catch (IOException ignored) {
                // The services have ended.
            }
        }, "server-log");
        reader.setDaemon(true);
        reader.start();
    }
}
