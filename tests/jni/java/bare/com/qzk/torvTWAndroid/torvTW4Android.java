package com.qzk.torvTWAndroid;

/** A store activity that has none of the methods the library calls. */
public class torvTW4Android {
    private static final torvTW4Android instance = new torvTW4Android();

    public static torvTW4Android getInstance() {
        return instance;
    }

    public static native void finishReqProductList(String text);

    public static native void finishConsume(int ok, String productId, String json);

    public static native void finishFbShare(int ok);

    public static native void finishReview();
}
