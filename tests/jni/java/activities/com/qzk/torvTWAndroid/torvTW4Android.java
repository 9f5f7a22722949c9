package com.qzk.torvTWAndroid;

import tk.jni.CallLog;

/** Stands in for the store activity: records what the library calls on it. */
public class torvTW4Android {
    private static final torvTW4Android instance = new torvTW4Android();

    public static torvTW4Android getInstance() {
        return CallLog.activityGone ? null : instance;
    }

    public void openMyCardWebView(String address) {
        CallLog.add("openMyCardWebView", address);
    }

    public static native void finishReqProductList(String text);

    public static native void finishConsume(int ok, String productId, String json);

    public static native void finishFbShare(int ok);

    public static native void finishReview();
}
