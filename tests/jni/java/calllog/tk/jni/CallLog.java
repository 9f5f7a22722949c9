package tk.jni;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * What the library called on the Java side, in order, and the answers the
 * activities give. Shared by the stand-in activities and the harness; any
 * thread.
 */
public final class CallLog {
    /** One call: the method, its arguments and the thread it came on. */
    public static final class Call {
        public final String method;
        public final List<Object> args;
        public final String thread;

        Call(String method, Object[] args) {
            this.method = method;
            this.args = Arrays.asList(args);
            this.thread = Thread.currentThread().getName();
        }

        @Override
        public String toString() {
            return method + args + " on " + thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    /** What the activity's string getters answer. */
    public static volatile String userName = "";
    public static volatile String vqGameSign = "";
    public static volatile String mac = "";
    /** While set, the activities' getInstance answers null (no activity yet). */
    public static volatile boolean activityGone;
    /** The method that throws when called (after being recorded); "" for none. */
    public static volatile String throwFrom = "";

    private CallLog() {}

    public static synchronized void add(String method, Object... args) {
        calls.add(new Call(method, args));
        if (method.equals(throwFrom)) {
            throw new IllegalStateException(method + " failed on the Java side");
        }
    }

    public static synchronized List<Call> all() {
        return new ArrayList<>(calls);
    }

    public static synchronized List<Call> of(String method) {
        List<Call> found = new ArrayList<>();
        for (Call c : calls) {
            if (c.method.equals(method)) {
                found.add(c);
            }
        }
        return found;
    }

    public static synchronized void clear() {
        calls.clear();
    }
}
