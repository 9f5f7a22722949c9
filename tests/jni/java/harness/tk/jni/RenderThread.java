package tk.jni;

import com.qzk.torvvalerun.GameRenderer;
import java.util.concurrent.Callable;
import java.util.concurrent.FutureTask;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicLong;

/**
 * The renderer's thread, as the app's GL view runs it: queued events, then
 * one frame of the library, over and over. It is the engine's main thread;
 * the harness runs its probes there through {@link #call}.
 */
final class RenderThread extends Thread {
    static final long BOUND_MS = 20_000;

    private final LinkedBlockingQueue<Runnable> events = new LinkedBlockingQueue<>();
    private final AtomicLong frames = new AtomicLong();
    private volatile boolean stop;
    private volatile boolean drawing;
    private volatile boolean engineEnded;
    private volatile Throwable failure;

    RenderThread() {
        super("GLThread");
    }

    @Override
    public void run() {
        try {
            while (!stop) {
                Runnable event;
                while ((event = events.poll()) != null) {
                    event.run();
                }
                if (drawing && !engineEnded) {
                    if (!GameRenderer.nativeDrawFrame()) {
                        engineEnded = true;
                    }
                    frames.incrementAndGet();
                }
                Thread.sleep(1);
            }
        } catch (Throwable t) {
            failure = t;
        }
    }

    /** Runs {@code work} on this thread between two frames and returns its result. */
    <T> T call(Callable<T> work) throws Exception {
        FutureTask<T> task = new FutureTask<>(work);
        events.add(task);
        return task.get(BOUND_MS, TimeUnit.MILLISECONDS);
    }

    void exec(Runnable work) throws Exception {
        call(() -> {
            work.run();
            return null;
        });
    }

    /** Frames are drawn only while set (between surface creation and pause). */
    void setDrawing(boolean on) {
        drawing = on;
    }

    long frames() {
        return frames.get();
    }

    boolean engineEnded() {
        return engineEnded;
    }

    /** Waits (bounded) until {@code condition}, checked on this thread, holds. */
    boolean waitUntil(Callable<Boolean> condition) throws Exception {
        long end = System.currentTimeMillis() + BOUND_MS;
        while (System.currentTimeMillis() < end) {
            if (call(condition)) {
                return true;
            }
            Thread.sleep(2);
        }
        return false;
    }

    /** Waits (bounded) until at least {@code n} more frames were drawn. */
    boolean waitFrames(long n) throws InterruptedException {
        long target = frames.get() + n;
        long end = System.currentTimeMillis() + BOUND_MS;
        while (frames.get() < target && !engineEnded && System.currentTimeMillis() < end) {
            Thread.sleep(1);
        }
        return frames.get() >= target;
    }

    /** Stops the loop; the failure that ended it early, if any. */
    Throwable finish() throws InterruptedException {
        stop = true;
        join(BOUND_MS);
        return isAlive() ? new IllegalStateException("render thread did not stop") : failure;
    }
}
