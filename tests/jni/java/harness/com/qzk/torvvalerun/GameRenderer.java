package com.qzk.torvvalerun;

/**
 * Stands in for the app's renderer: the callbacks its GL thread makes into
 * the library, and the activity's pause and resume it passes on.
 */
public final class GameRenderer {
    private GameRenderer() {}

    public static native void nativeSurfaceCreated(int width, int height);

    /** False once the engine has ended. */
    public static native boolean nativeDrawFrame();

    public static native void nativePause();

    public static native void nativeResume();
}
