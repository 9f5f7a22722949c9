package com.qzk.torvvalerun;

/** A game activity that has none of the methods the library calls. */
public class torvValerun {
    private static final torvValerun instance = new torvValerun();

    public static torvValerun getInstance() {
        return instance;
    }

    public static native void exitGame();

    public static native void logoutLJ();

    public static native void finishLogin();
}
