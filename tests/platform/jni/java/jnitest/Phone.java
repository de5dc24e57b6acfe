package jnitest;

import com.app.manager.AndroidManager;
import com.wrenhaze.games.brassmarigol.emberhall.CasinoActivity;
import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.function.BooleanSupplier;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

// One run of a phone: it loads only the game's library, launches it on its surface and plays
// through the activity's entry points, as a player would. What it learns of the game it learns as
// a host does: from the calls the game makes into the host classes, and from the backend, which
// it asks for the player's cloud copy with the player's own device.
//
// Runs: "first" logs in a new player, spins the daily wheel, buys a coin pack in the shop,
// goes to the background and back, watches a rewarded video, shares for coins and hands over the
// push token; then the store completes a purchase while the activity is away, and the process
// ends before the activity comes back. "again", in a new process on the same folder, is handed
// another completed purchase by the store before the game launches, and finds both paid on top
// of the balance that the first run left.
//
// Standard input carries the backend's log lines, one request a line, from the test that runs
// the server.
// Arguments: run, game library, resource folder, writable folder, server address.
public final class Phone {
    private static final int WIDTH = 1280;
    private static final int HEIGHT = 720;
    // The design area is 1366 x 768 points, y upwards; a 16:9 surface shows it at its own height.
    private static final float DESIGN_HEIGHT = 768;
    private static final long WAIT_MILLIS = 60_000;
    // One client for every look at the backend: a new client each time left its kept-open
    // connection behind, and enough of them from one address meet the server's limit per address.
    private static final HttpClient BACKEND = HttpClient.newHttpClient();
    // From the login's last request to the main menu with its popups: the answer, the 1 s
    // cross-fade and the popups' own fading in, with room to spare.
    private static final double MENU_SECONDS = 4;

    // The centres of the widgets the player touches, in design points.
    private static final float[] DAILY_WHEEL_SPIN = {693, 358};
    private static final float[] MEGA_WHEEL_CLOSE = {943, 581};
    private static final float[] SOCIAL_POPUP_CLOSE = {998, 629};
    private static final float[] SIGNUP_OFFER_CLOSE = {1159, 677};
    private static final float[] FOOTER_SHOP = {343, 60};
    private static final float[] SHOP_PACK_3 = {618, 406};
    private static final float[] SHOP_BUY = {683, 129};
    private static final float[] SHOP_FREE_COINS = {998, 129};
    private static final float[] SHOP_SHARE = {339, 129};

    private static final String PRODUCT_PREFIX = "com.wrenhaze.games.brassmarigol.emberhall.";
    private static final long PACK_3_COINS = 400_000;
    private static final long PACK_5_COINS = 60_000;
    private static final long PACK_6_COINS = 25_000;
    // A video started from the shop's free coins pays this, whatever the host offers.
    private static final long VIDEO_COINS = 10_000;
    private static final long SHARE_COINS = 10_000;
    private static final int HTTP_PORT = 12347;
    private static final String TITLE_ID = "B7A3";
    private static final String DEVICE_ID = "device-test-1";
    private static final Pattern USER_COINS = Pattern.compile("\"UserCoins\":\\{\"Value\":\"(\\d+)\"\\}");

    private static final List<String> backendLog = new ArrayList<>();
    private static String address;

    private Phone() {}

    public static void main(String[] arguments) throws Exception {
        String run = arguments[0];
        Path writable = Path.of(arguments[3]);
        address = arguments[4];
        followBackendLog();
        Files.createDirectories(writable);
        Files.writeString(writable.resolve("settings.toml"), "[server]\naddress = \"" + address + "\"\n");

        System.load(arguments[1]);
        Path balanceFile = writable.resolve("balance-left.txt");
        if (run.equals("again")) {
            // A phone's store hands back the purchases it has completed as the app starts, before
            // the activity has a surface.
            AndroidManager.completeEarlier(PRODUCT_PREFIX + "iap6");
        }
        boolean running = CasinoActivity.launch(WIDTH, HEIGHT, writable.toString() + "/", arguments[2]);
        check(running, "the game launches");
        if (run.equals("first")) {
            first(balanceFile);
        } else {
            again(balanceFile);
        }
        // The player leaves: the game saves as it goes to the background, and the phone ends
        // the process.
        CasinoActivity.pause();
        passed(run);
        System.exit(0);
    }

    private static void first(Path balanceFile) throws Exception {
        loggedIn();
        // Frames whose step a host got wrong (not a number, endless, beyond any clock, a day of
        // uptime, backwards) are each a short step: the game's timers do not run off the gap, at
        // two clock reads a second of it, and the game goes on.
        int reads = CasinoActivity.clockReads();
        for (float step : new float[] {Float.NaN, Float.POSITIVE_INFINITY, 3e38f, 86_400f, -1f}) {
            CasinoActivity.frame(step);
        }
        reads = CasinoActivity.clockReads() - reads;
        check(reads < 100, "five frames of wrong steps read the host's clock " + reads + " times");
        // A new player's first main menu: the daily wheel over the social popup, then the mega
        // wheel's offer, which the player turns down. The wheel turns for 7.5 s and the offer
        // follows 3 s after its prize.
        seconds(MENU_SECONDS);
        tap(DAILY_WHEEL_SPIN);
        seconds(12);
        tap(MEGA_WHEEL_CLOSE);
        seconds(1);
        tap(SOCIAL_POPUP_CLOSE);
        seconds(1);
        long start = settledCoins();
        check(start > 0, "the new player has coins");

        buy(SHOP_PACK_3, "iap3");
        waitForCoins(start + PACK_3_COINS, "the coin pack");

        // Away for a moment, sent there and back by the activity's UI thread: a tap made meanwhile
        // is dropped, and the game comes back where it was, the shop still open.
        CasinoActivity.pause();
        tap(SHOP_FREE_COINS);
        CasinoActivity.resume();
        seconds(1);
        check(CasinoActivity.videosAsked() == 0, "a tap made in the background starts nothing");
        tap(SHOP_FREE_COINS);
        runUntil(() -> CasinoActivity.videosAsked() == 1, "the shop's free coins start a video");
        waitForCoins(start + PACK_3_COINS + VIDEO_COINS, "the rewarded video");

        // A share for coins, which the host reports done from a thread of its own.
        tap(SHOP_SHARE);
        long left = start + PACK_3_COINS + VIDEO_COINS + SHARE_COINS;
        waitForCoins(left, "the share");

        // The device's push token reaches the backend.
        CasinoActivity.requestPushToken();
        runUntil(() -> logged("RegisterForIOSPushNotification 200"), "the push token is registered");

        // The app's data cleared under the running game: the game writes its folder again.
        Path writable = balanceFile.getParent();
        deleteAll(writable);
        seconds(2);
        check(Files.exists(writable.resolve("profile.dat")), "the writable folder removed is written again");

        // The store's own dialog sends the activity to the background, the store completes the
        // purchase there, and the phone ends the process before the activity comes back.
        CasinoActivity.pause();
        AndroidManager.completeEarlier(PRODUCT_PREFIX + "iap5");
        Files.writeString(balanceFile, Long.toString(left + PACK_5_COINS));
        passed("first");
        Runtime.getRuntime().halt(0);
    }

    private static void again(Path balanceFile) throws Exception {
        long left = Long.parseLong(Files.readString(balanceFile).trim());
        loggedIn();
        seconds(MENU_SECONDS);
        // The second start offers the sign-up over the social connect popup.
        tap(SIGNUP_OFFER_CLOSE);
        seconds(1);
        tap(SOCIAL_POPUP_CLOSE);
        seconds(1);
        // Both are paid at the main menu's first frame; the balance reaches the backend with the
        // next upload.
        waitForCoins(left + PACK_6_COINS, "the purchases completed while no game ran");
    }

    private static void deleteAll(Path folder) throws IOException {
        try (var paths = Files.walk(folder)) {
            for (Path path : paths.sorted(java.util.Comparator.reverseOrder()).toList()) {
                Files.delete(path);
            }
        }
    }

    private static void passed(String run) throws InterruptedException {
        Answers.joinAll();
        System.out.println("phone: the " + run + " run passed");
        System.out.flush();
    }

    // The loading screen logs in and takes the server's time; the main menu follows.
    private static void loggedIn() {
        runUntil(() -> logged("LoginWithAndroidDeviceID 200") && logged("GetTime 200"), "the login");
    }

    // Opens the shop from the footer and buys a pack: the store must be asked for it alone. The
    // store answers on a thread of its own.
    private static void buy(float[] pack, String suffix) {
        int before = AndroidManager.bought().size();
        tap(FOOTER_SHOP);
        seconds(1);
        tap(pack);
        seconds(0.2);
        tap(SHOP_BUY);
        runUntil(() -> AndroidManager.bought().size() > before, "the shop asks the store for " + suffix);
        List<String> bought = AndroidManager.bought();
        check(bought.size() == before + 1 && bought.get(before).equals(PRODUCT_PREFIX + suffix),
              "the store is asked for " + suffix + " once: " + bought);
    }

    private static void waitForCoins(long expected, String what) {
        long[] seen = {-1};
        runUntil(() -> (seen[0] = cloudCoins()) >= expected, what + " reaches the balance");
        check(seen[0] == expected, what + ": the balance is " + seen[0] + ", not " + expected);
        // Nothing more arrives later.
        seconds(4);
        check(cloudCoins() == expected, what + " is credited once");
    }

    // The balance once the cloud copy has stopped changing: every save reaches the backend within
    // a few seconds of the host's clock, which runs on game time.
    private static long settledCoins() {
        long coins = cloudCoins();
        for (;;) {
            seconds(4);
            long again = cloudCoins();
            if (again == coins) {
                return coins;
            }
            coins = again;
        }
    }

    // The player's coins in the cloud copy, as a second login of the same device reads them.
    private static long cloudCoins() {
        String body = "{\"TitleId\":\"" + TITLE_ID + "\",\"AndroidDeviceId\":\"" + DEVICE_ID +
                      "\",\"CreateAccount\":false}";
        URI login = URI.create("http://" + address + ":" + HTTP_PORT + "/backend/LoginWithAndroidDeviceID");
        HttpRequest request = HttpRequest.newBuilder(login)
                                  .header("Content-Type", "application/json")
                                  .POST(HttpRequest.BodyPublishers.ofString(body))
                                  .build();
        // The server ends a kept-open connection that stood idle, and a request sent on it as it
        // closes gets no answer: this look changes nothing, so it is asked again on a new one.
        IOException lost = null;
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                HttpResponse<String> response = BACKEND.send(request, HttpResponse.BodyHandlers.ofString());
                Matcher coins = USER_COINS.matcher(response.body());
                return response.statusCode() == 200 && coins.find() ? Long.parseLong(coins.group(1)) : -1;
            } catch (IOException failure) {
                lost = failure;
            } catch (InterruptedException failure) {
                throw new IllegalStateException("interrupted while asking the backend", failure);
            }
        }
        throw new IllegalStateException("the backend does not answer", lost);
    }

    private static void tap(float[] designPoint) {
        float scale = HEIGHT / DESIGN_HEIGHT;
        CasinoActivity.tap(designPoint[0] * scale, HEIGHT - designPoint[1] * scale);
    }

    private static void seconds(double gameSeconds) {
        CasinoActivity.frames((int) Math.round(gameSeconds / CasinoActivity.FRAME_SECONDS));
    }

    // Runs the game a tenth of a second at a time until the condition holds.
    private static void runUntil(BooleanSupplier condition, String what) {
        long deadline = System.currentTimeMillis() + WAIT_MILLIS;
        while (!condition.getAsBoolean()) {
            check(System.currentTimeMillis() < deadline, what + " did not happen");
            seconds(0.1);
        }
    }

    private static void followBackendLog() {
        Thread reader = new Thread(() -> {
            try (BufferedReader lines =
                     new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8))) {
                for (String line; (line = lines.readLine()) != null;) {
                    synchronized (backendLog) {
                        backendLog.add(line);
                    }
                }
            } catch (IOException ignored) {
                // The test closed the pipe.
            }
        }, "backend-log");
        reader.setDaemon(true);
        reader.start();
    }

    private static boolean logged(String text) {
        synchronized (backendLog) {
            return backendLog.stream().anyMatch(line -> line.contains(text));
        }
    }

    private static void check(boolean condition, String what) {
        if (!condition) {
            System.err.println("phone: FAILED: " + what);
            System.err.flush();
            Runtime.getRuntime().halt(1);
        }
    }
}
