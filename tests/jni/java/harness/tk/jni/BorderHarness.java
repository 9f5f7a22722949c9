package tk.jni;

import com.qzk.torvvalerun.GameRenderer;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.security.MessageDigest;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.concurrent.Callable;
import java.util.stream.Stream;

/**
 * The library's Java border against a real VM. The game library is loaded
 * as the app loads it, its renderer thread draws frames the whole time, and
 * this (the app's UI) thread calls the activities' natives while frames
 * run, then checks what reached the game and what the library called back.
 *
 * <p>Mode "full": the activities have every method the library calls.
 * "bare": the activities have only getInstance and their natives. "none":
 * no activity classes at all. Exit status 0 when every case passed.
 */
public final class BorderHarness {
    private static final String[] WATCHED = {
        "as1", "las1", "as2", "las3", "lsnsloading", "sns3", "storeReview", "event_come_to_foreground", "ljLogin",
    };
    private static final String RENDER = "GLThread";

    private final String mode;
    private final RenderThread render = new RenderThread();
    private Path data;
    private int failures;

    private BorderHarness(String mode) {
        this.mode = mode;
    }

    public static void main(String[] args) throws Exception {
        String mode = args.length > 0 ? args[0] : "full";
        if (!List.of("full", "bare", "none").contains(mode)) {
            System.out.println("usage: BorderHarness full|bare|none");
            System.exit(2);
        }
        // The engine has ended: the process exits normally, the library's
        // exit handlers included.
        System.exit(new BorderHarness(mode).runAll());
    }

    private int runAll() throws Exception {
        data = Files.createTempDirectory("tk-jni-");
        try {
            test("the library loads and keeps the VM", this::libraryLoad);
            test("the first renderer start runs the application", this::firstStart);
            test("a later renderer start only restores GL state", this::laterStart);
            if (mode.equals("full")) {
                fullOutCalls();
            } else {
                test("with the methods missing nothing is called and the getters are empty", this::missingOutCalls);
            }
            if (!mode.equals("none")) {
                natives();
            }
            test("pause and resume reach the application on the device clock", this::pauseAndResume);
            if (mode.equals("none")) {
                // No natives to end it with: the engine ends as the exit road
                // ends it.
                test("an engine asked to end ends its scenes", this::endEngine);
            } else {
                test("the channel exit road ends the engine", this::exitRoad);
            }
            Throwable stopped = render.finish();
            if (stopped != null) {
                fail("render thread", stopped);
            }
            test("no thread the library attached stays attached", this::noAttachedLeftovers);
        } finally {
            deleteTree(data);
        }
        System.out.println(failures == 0 ? "all passed (" + mode + ")" : failures + " failed (" + mode + ")");
        return failures == 0 ? 0 : 1;
    }

    // --- cases -------------------------------------------------------------

    private void libraryLoad() throws Exception {
        System.loadLibrary("game");
        System.loadLibrary("tk_jni_probe");
        expect(Probe.loadedByThisVm(), "JNI_OnLoad kept this VM and installed the JNI bridge");
        render.start();
        render.exec(() -> {
            Probe.useWritablePath(data.toString() + "/");
            Probe.watch(WATCHED);
        });
    }

    private void firstStart() throws Exception {
        render.exec(() -> GameRenderer.nativeSurfaceCreated(640, 960));
        render.setDrawing(true);
        expect(render.waitFrames(3), "frames are drawn");
        expectEq("MainMenuController", render.call(Probe::runningScene), "running scene");
        expect(render.call(Probe::application) != 0, "an application object");
        expectEq("[640.0, 960.0]", Arrays.toString(render.call(Probe::frameSize)), "frame size");
        expect(render.call(Probe::userListenerRegistered), "the channel user listener is registered");
        expectEq(List.of(), posts(0), "posts of the start");
        if (mode.equals("full")) {
            // The title screen opens its announcement in the web box 1.5 s
            // into the game's clock; it comes before the calls under test, so
            // none of them sees it whatever the machine's load.
            expect(waitForCall("openAndroidView", List.of(-1)), "the title's announcement opens the web box");
            CallLog.clear();
        }
    }

    /** Draws frames until the activity saw `method` with `args`, within the render thread's bound. */
    private boolean waitForCall(String method, List<Object> args) throws InterruptedException {
        long end = System.currentTimeMillis() + RenderThread.BOUND_MS;
        while (System.currentTimeMillis() < end) {
            for (CallLog.Call call : CallLog.of(method)) {
                if (call.args.equals(args)) {
                    return true;
                }
            }
            if (!render.waitFrames(1)) {
                return false;
            }
        }
        return false;
    }

    private void laterStart() throws Exception {
        long app = render.call(Probe::application);
        long scene = render.call(Probe::scene);
        int mark = postCount();
        render.exec(() -> GameRenderer.nativeSurfaceCreated(720, 1280));
        expect(render.waitFrames(3), "frames go on");
        expectEq(app, render.call(Probe::application), "the same application");
        expectEq(scene, render.call(Probe::scene), "the same running scene");
        expectEq("[640.0, 960.0]", Arrays.toString(render.call(Probe::frameSize)), "frame size kept");
        expectEq(List.of("event_come_to_foreground"), posts(mark), "posts of the restart");
    }

    /** One call of the game into the game activity and what the activity must see. */
    private record OutCall(String name, Runnable action, String method, List<Object> args) {}

    private void fullOutCalls() {
        List<OutCall> rows = List.of(
            new OutCall("share info", () -> Probe.processShareInfo("分享 🐉", "https://share.example/p?id=1&x=2", "", 7),
                "processShareInfo", List.of("分享 🐉", "https://share.example/p?id=1&x=2", "", 7)),
            new OutCall("LINE share", Probe::lineShare, "lineShare", List.of()),
            new OutCall("publisher offer", () -> Probe.cpipelmoraSDK("offer", 3, "extra"), "wdkCPI",
                List.of("offer", 3, "extra")),
            new OutCall("free gold", () -> Probe.freeGold("wall", 4, "x"), "freeGold", List.of("wall", 4, "x")),
            new OutCall("channel login", Probe::loginSDK, "login", List.of()),
            new OutCall("update page", Probe::openUpdateUrl, "openUpdateUrl", List.of()),
            new OutCall("web page", () -> Probe.openUrl("https://news.example/a?b=c"), "openUrl",
                List.of("https://news.example/a?b=c")),
            new OutCall("web box", () -> Probe.openWebbox(21), "openAndroidView", List.of(21)),
            new OutCall("web box of a negative number", () -> Probe.openWebbox(-3), "openAndroidView", List.of(-3)),
            new OutCall("exit dialog", Probe::showExit, "showExit", List.of()));
        for (OutCall row : rows) {
            test("game activity: " + row.name(), () -> {
                CallLog.clear();
                render.exec(row.action());
                List<CallLog.Call> calls = CallLog.all();
                expectEq(1, calls.size(), "calls " + calls);
                expectEq(row.method(), calls.get(0).method, "method");
                expectEq(row.args(), calls.get(0).args, "arguments");
                expectEq(RENDER, calls.get(0).thread, "thread");
            });
        }
        test("a page that is not http or https is not opened", () -> {
            CallLog.clear();
            render.exec(() -> Probe.openUrl("javascript:alert(1)"));
            expectEq(List.of(), CallLog.all(), "calls");
        });
        test("string getters bring the text back as UTF-8", this::getters);
        test("an exception of the Java side is cleared", this::javaExceptions);
        test("without an activity instance nothing is called", this::activityGone);
        test("many calls in one native call leave no local references", this::repeatedCalls);
        test("a native thread is attached for its call and detached when it ends", this::nativeThread);
        test("the MyCard page opens on the store activity at the signed address", this::myCard);
    }

    private void getters() throws Exception {
        CallLog.clear();
        CallLog.userName = "張三🐉";
        CallLog.vqGameSign = "vq-sign-01";
        CallLog.mac = "02:00:00:00:00:01";
        expectEq(hex("張三🐉".getBytes(StandardCharsets.UTF_8)), hex(render.call(Probe::getUserName)), "user name");
        expectEq(hex("vq-sign-01".getBytes(StandardCharsets.UTF_8)), hex(render.call(Probe::getVQGameSign)), "sign");
        expectEq("02:00:00:00:00:01", render.call(Probe::macAddress), "device id (a static method)");
        expectEq(List.of("getUserName", "getVQGameSign", "getMac"), methods(CallLog.all()), "calls");
    }

    private void javaExceptions() throws Exception {
        CallLog.userName = "after";
        CallLog.clear();
        CallLog.throwFrom = "getUserName";
        expectEq(0, render.call(Probe::getUserName).length, "a getter that threw gives the empty text");
        CallLog.throwFrom = "openAndroidView";
        render.exec(() -> Probe.openWebbox(5));
        CallLog.throwFrom = "";
        expectEq("after", new String(render.call(Probe::getUserName), StandardCharsets.UTF_8), "the next call");
        expectEq(List.of("getUserName", "openAndroidView", "getUserName"), methods(CallLog.all()), "calls");
        expect(render.waitFrames(2), "frames go on");
    }

    private void activityGone() throws Exception {
        CallLog.userName = "someone";
        CallLog.clear();
        CallLog.activityGone = true;
        try {
            render.exec(() -> Probe.openWebbox(6));
            expectEq(0, render.call(Probe::getUserName).length, "user name");
            render.exec(() -> Probe.openMyCard(0));
        } finally {
            CallLog.activityGone = false;
        }
        expectEq(List.of(), CallLog.all(), "calls");
    }

    private void repeatedCalls() throws Exception {
        CallLog.userName = "名";
        CallLog.clear();
        expectEq(600, render.call(() -> Probe.repeatedCalls(600, "名")), "names read back");
        expectEq(600, CallLog.of("processShareInfo").size(), "share hand-overs");
    }

    private void nativeThread() {
        CallLog.userName = "遠";
        CallLog.clear();
        byte[] read = Probe.callFromNativeThread("tk-native", 77);
        expectEq(hex("遠".getBytes(StandardCharsets.UTF_8)), hex(read), "user name read on the native thread");
        List<CallLog.Call> calls = CallLog.all();
        expectEq(List.of("openAndroidView", "getUserName"), methods(calls), "calls");
        expectEq(List.of(77), calls.get(0).args, "web box");
        expectEq("tk-native", calls.get(0).thread, "the Java side sees the native thread by its name");
        expect(liveThreadsNamed("tk-native") == 0, "the native thread is detached once it ended");
    }

    private void myCard() throws Exception {
        String key = "00112233445566778899aabbccddeeff";
        CallLog.mac = "02:00:00:00:00:01";
        render.exec(() -> Probe.configureMyCard("https://pay.example", key, "u 1&2", 7, "p/1"));
        String sign = md5(key + "RZD" + "u 1&2" + "%s");
        for (Object[] row : new Object[][] {{0, "InGamePurchase"}, {3, "CPStart"}}) {
            int kind = (Integer) row[0];
            CallLog.clear();
            long before = System.currentTimeMillis() / 1000;
            render.exec(() -> Probe.openMyCard(kind));
            long after = System.currentTimeMillis() / 1000;
            List<CallLog.Call> opened = CallLog.of("openMyCardWebView");
            expectEq(1, opened.size(), "pages opened for kind " + kind);
            expectEq(RENDER, opened.get(0).thread, "thread");
            String address = (String) opened.get(0).args.get(0);
            String head = "https://pay.example/MyCardPayment/" + row[1]
                + "?appid=RZD&uid=u%201%262&devid=02%3A00%3A00%3A00%3A00%3A01&ts=";
            expect(address.startsWith(head), "address " + address);
            String rest = address.substring(head.length());
            int end = rest.indexOf('&');
            long ts = Long.parseLong(rest.substring(0, end));
            // The library reads the wall time of its frame clock, which may
            // lead the Java clock by a frame and so cross a second first.
            expect(ts >= before && ts <= after + 1, "time " + ts + " within " + before + ".." + (after + 1));
            expectEq("&sign=" + sign + "&tserver=7&trol=p%2F1", rest.substring(end), "rest of kind " + kind);
        }
    }

    private void missingOutCalls() throws Exception {
        CallLog.clear();
        render.exec(() -> {
            Probe.processShareInfo("a", "b", "c", 1);
            Probe.lineShare();
            Probe.cpipelmoraSDK("a", 1, "b");
            Probe.freeGold("a", 1, "b");
            Probe.loginSDK();
            Probe.openUpdateUrl();
            Probe.openUrl("https://news.example/");
            Probe.openWebbox(1);
            Probe.showExit();
            Probe.configureMyCard("https://pay.example", "00112233445566778899aabbccddeeff", "u", 1, "p");
            Probe.openMyCard(0);
        });
        expectEq(0, render.call(Probe::getUserName).length, "user name");
        expectEq(0, render.call(Probe::getVQGameSign).length, "sign");
        expectEq("temp", render.call(Probe::macAddress), "device id falls back");
        expectEq(0, Probe.callFromNativeThread("tk-native", 1).length, "user name on a native thread");
        expectEq(List.of(), CallLog.all(), "calls");
        expect(render.waitFrames(3), "frames go on");
    }

    private void natives() {
        test("product list: rebuilt, posted whole, then the wait ends", () -> {
            String text = "2 gold_60 金幣60 Sixty_gold NT$30 gold_120 金幣120 More_gold NT$60";
            int mark = postCount();
            Natives.productList(text);
            expect(waitForPost(mark, "las1"), "wait released");
            expectEq(List.of("as1=" + text, "las1"), posts(mark), "posts");
            expectEq(List.of("gold_60|金幣60|Sixty_gold|NT$30", "gold_120|金幣120|More_gold|NT$60"),
                Arrays.asList(render.call(Probe::productList)), "products");
        });
        for (String[] row : new String[][] {{"0", "0"}, {"", ""}, {null, ""}}) {
            String label = row[0] == null ? "null" : "\"" + row[0] + "\"";
            test("product list " + label + " empties the list and still ends the wait", () -> {
                int mark = postCount();
                Natives.productList(row[0]);
                expect(waitForPost(mark, "las1"), "wait released");
                expectEq(List.of("as1=" + row[1], "las1"), posts(mark), "posts");
                expectEq(0, render.call(Probe::productList).length, "products");
            });
        }
        String json = "{\"orderId\":\"GPA.1234\",\"productId\":\"gold_60\",\"note\":\"金\"}";
        test("a purchase: the receipt is posted and kept sealed, then the wait ends", () -> {
            int mark = postCount();
            Natives.consume(1, "gold_60", json);
            expect(waitForPost(mark, "las3"), "wait released");
            expectEq(List.of("as2=gold_60|" + json, "las3"), posts(mark), "posts");
            expectEq("gold_60", render.call(() -> Probe.secret("store_recepit")), "saved product id");
            expectEq(json, render.call(() -> Probe.secret("store_recepit_base64")), "saved receipt");
            expect(!anyFileContains("GPA.1234"), "the receipt is nowhere on disk in clear");
        });
        test("a failed purchase saves nothing and still ends the wait", () -> {
            int mark = postCount();
            Natives.consume(0, "gold_120", "{\"orderId\":\"GPA.9\"}");
            expect(waitForPost(mark, "las3"), "wait released");
            expectEq(List.of("las3"), posts(mark), "posts");
            expectEq("gold_60", render.call(() -> Probe.secret("store_recepit")), "saved product id");
            expectEq(json, render.call(() -> Probe.secret("store_recepit_base64")), "saved receipt");
        });
        for (int ok : new int[] {1, 0}) {
            test("share ended with ok " + ok, () -> {
                int mark = postCount();
                Natives.share(ok);
                expect(waitForPost(mark, "lsnsloading"), "wait released");
                expect(render.waitFrames(2), "frames go on");
                expectEq(ok == 1 ? List.of("lsnsloading", "sns3") : List.of("lsnsloading"), posts(mark), "posts");
            });
        }
        test("the store review is saved and posted", () -> {
            int mark = postCount();
            Natives.review();
            expect(waitForPost(mark, "storeReview"), "posted");
            expectEq(List.of("storeReview"), posts(mark), "posts");
            expect(render.call(() -> Probe.settingBool("appstore_review_1")), "setting");
            Path settings = data.resolve("settings.json");
            expect(Files.readString(settings).contains("appstore_review_1"), "flushed to " + settings);
        });
        test("finishLogin changes nothing", () -> {
            int mark = postCount();
            int calls = render.call(Probe::channelCalls).length;
            Natives.finishLogin();
            expect(render.waitFrames(5), "frames go on");
            expectEq(List.of(), posts(mark), "posts");
            expectEq(calls, render.call(Probe::channelCalls).length, "channel calls");
        });
        test("a channel logout from a Java thread after the account switch reopens the channel login", () -> {
            render.exec(Probe::accountSwitch);
            int mark = render.call(Probe::channelCalls).length;
            Thread sdk = new Thread(Probe::fireChannelLogout, "sdk-callback");
            sdk.start();
            sdk.join(RenderThread.BOUND_MS);
            expect(render.waitUntil(() -> Arrays.equals(Probe.logoutFlags(), new boolean[] {false, true})),
                "flags restored");
            List<String> calls = Arrays.asList(render.call(Probe::channelCalls));
            expectEq(List.of("login()"), calls.subList(mark, calls.size()), "channel calls");
            expectEq("MainMenuController", render.call(Probe::runningScene), "still on the title scene");
        });
    }

    private void pauseAndResume() throws Exception {
        render.exec(() -> Probe.setServerTime(1000));
        long pausedAt = System.currentTimeMillis() / 1000;
        render.exec(() -> {
            GameRenderer.nativePause();
            render.setDrawing(false);
        });
        expect(render.call(Probe::halted), "halted");
        long home = render.call(Probe::lastHomeTime);
        expect(Math.abs(home - pausedAt) <= 1, "home time " + home + " is the device's " + pausedAt);
        long frames = render.frames();
        // The time away is the point here: it must reach the server clock.
        Thread.sleep(1100);
        expectEq(frames, render.frames(), "no frames while paused");
        // The clock is read in the same turn as the resume: a frame run in
        // between could add a heartbeat second of its own.
        long[] afterResume = new long[1];
        render.exec(() -> {
            GameRenderer.nativeResume();
            afterResume[0] = Probe.serverTime();
            render.setDrawing(true);
        });
        long resumedBy = System.currentTimeMillis() / 1000;
        expect(!render.call(Probe::halted), "running again");
        long away = afterResume[0] - 1000;
        expect(away >= 1 && away <= resumedBy - home, "server clock advanced by " + away);
        expect(render.waitFrames(3), "frames go on");
    }

    private void exitRoad() throws Exception {
        int mark = render.call(Probe::channelCalls).length;
        Natives.logoutLJ();
        expect(render.waitUntil(() -> Probe.channelCalls().length > mark), "the channel exit asked");
        CallLog.clear();
        Thread sdk = new Thread(Probe::fireNoChannelExit, "sdk-callback");
        sdk.start();
        sdk.join(RenderThread.BOUND_MS);
        if (mode.equals("full")) {
            expect(waitForCall("showExit"), "the game's exit dialog shown");
            expectEq(RENDER, CallLog.of("showExit").get(0).thread, "thread");
        } else {
            expect(render.waitFrames(3), "frames go on");
            expectEq(List.of(), CallLog.all(), "calls");
        }
        Natives.exitGame();
        waitForEngineEnd();
        expect(render.call(Probe::exitRequested), "exit requested");
        expectEq("", render.call(Probe::runningScene), "running scene");
        List<String> calls = Arrays.asList(render.call(Probe::channelCalls));
        expectEq(List.of("exit()", "releaseResource()"), calls.subList(mark, calls.size()), "channel calls");
    }

    private void endEngine() throws Exception {
        render.exec(Probe::requestExit);
        waitForEngineEnd();
        expectEq("", render.call(Probe::runningScene), "running scene");
    }

    private void waitForEngineEnd() throws InterruptedException {
        long end = System.currentTimeMillis() + RenderThread.BOUND_MS;
        while (!render.engineEnded() && System.currentTimeMillis() < end) {
            Thread.sleep(2);
        }
        expect(render.engineEnded(), "the renderer was told the engine ended");
    }

    private void noAttachedLeftovers() {
        expectEq(0L, liveThreadsNamed("tk-native"), "attached native threads");
    }

    // --- helpers -----------------------------------------------------------

    /** The activities' natives; only this class refers to the activity classes. */
    private static final class Natives {
        static void productList(String text) {
            com.qzk.torvTWAndroid.torvTW4Android.finishReqProductList(text);
        }

        static void consume(int ok, String productId, String json) {
            com.qzk.torvTWAndroid.torvTW4Android.finishConsume(ok, productId, json);
        }

        static void share(int ok) {
            com.qzk.torvTWAndroid.torvTW4Android.finishFbShare(ok);
        }

        static void review() {
            com.qzk.torvTWAndroid.torvTW4Android.finishReview();
        }

        static void finishLogin() {
            com.qzk.torvvalerun.torvValerun.finishLogin();
        }

        static void logoutLJ() {
            com.qzk.torvvalerun.torvValerun.logoutLJ();
        }

        static void exitGame() {
            com.qzk.torvvalerun.torvValerun.exitGame();
        }
    }

    private interface Case {
        void run() throws Exception;
    }

    private void test(String name, Case body) {
        try {
            body.run();
            System.out.println("ok - " + name);
        } catch (Throwable t) {
            fail(name, t);
        }
    }

    private void fail(String name, Throwable t) {
        failures++;
        System.out.println("not ok - " + name + ": " + t);
        if (!(t instanceof AssertionError)) {
            t.printStackTrace(System.out);
        }
    }

    private static void expect(boolean condition, String what) {
        if (!condition) {
            throw new AssertionError(what);
        }
    }

    private static void expectEq(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) {
            throw new AssertionError(what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    private int postCount() throws Exception {
        return render.call(Probe::posts).length;
    }

    private List<String> posts(int mark) throws Exception {
        List<String> all = Arrays.asList(render.call(Probe::posts));
        return new ArrayList<>(all.subList(mark, all.size()));
    }

    private boolean waitForPost(int mark, String name) throws Exception {
        Callable<Boolean> seen = () -> {
            String[] all = Probe.posts();
            return Arrays.asList(all).subList(mark, all.length).contains(name);
        };
        return render.waitUntil(seen);
    }

    private static boolean waitForCall(String method) throws InterruptedException {
        long end = System.currentTimeMillis() + RenderThread.BOUND_MS;
        while (CallLog.of(method).isEmpty() && System.currentTimeMillis() < end) {
            Thread.sleep(2);
        }
        return !CallLog.of(method).isEmpty();
    }

    private static List<String> methods(List<CallLog.Call> calls) {
        List<String> names = new ArrayList<>();
        for (CallLog.Call c : calls) {
            names.add(c.method);
        }
        return names;
    }

    private static long liveThreadsNamed(String name) {
        return Thread.getAllStackTraces().keySet().stream().filter(t -> t.getName().equals(name)).count();
    }

    private boolean anyFileContains(String needle) throws IOException {
        byte[] wanted = needle.getBytes(StandardCharsets.UTF_8);
        try (Stream<Path> files = Files.walk(data)) {
            for (Path p : (Iterable<Path>) files.filter(Files::isRegularFile)::iterator) {
                if (indexOf(Files.readAllBytes(p), wanted) >= 0) {
                    return true;
                }
            }
        }
        return false;
    }

    private static int indexOf(byte[] hay, byte[] needle) {
        outer:
        for (int i = 0; i + needle.length <= hay.length; i++) {
            for (int k = 0; k < needle.length; k++) {
                if (hay[i + k] != needle[k]) {
                    continue outer;
                }
            }
            return i;
        }
        return -1;
    }

    private static String hex(byte[] bytes) {
        StringBuilder out = new StringBuilder();
        for (byte b : bytes) {
            out.append(String.format("%02x", b & 0xff));
        }
        return out.toString();
    }

    private static String md5(String text) throws Exception {
        return hex(MessageDigest.getInstance("MD5").digest(text.getBytes(StandardCharsets.UTF_8)));
    }

    private static void deleteTree(Path root) throws IOException {
        if (root == null || !Files.exists(root)) {
            return;
        }
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) {
                Files.delete(p);
            }
        }
    }
}
