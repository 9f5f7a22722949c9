package com.qzk.torvvalerun;

import tk.jni.CallLog;

/** Stands in for the game activity: records what the library calls on it. */
public class torvValerun {
    private static final torvValerun instance = new torvValerun();

    public static torvValerun getInstance() {
        return CallLog.activityGone ? null : instance;
    }

    public static String getMac() {
        CallLog.add("getMac");
        return CallLog.mac;
    }

    public void processShareInfo(String s1, String s2, String s3, int n) {
        CallLog.add("processShareInfo", s1, s2, s3, n);
    }

    public void lineShare() {
        CallLog.add("lineShare");
    }

    public void wdkCPI(String s1, int n, String s2) {
        CallLog.add("wdkCPI", s1, n, s2);
    }

    public void freeGold(String s1, int n, String s2) {
        CallLog.add("freeGold", s1, n, s2);
    }

    public void login() {
        CallLog.add("login");
    }

    public void openUpdateUrl() {
        CallLog.add("openUpdateUrl");
    }

    public void openUrl(String url) {
        CallLog.add("openUrl", url);
    }

    public void openAndroidView(int n) {
        CallLog.add("openAndroidView", n);
    }

    public String getVQGameSign() {
        CallLog.add("getVQGameSign");
        return CallLog.vqGameSign;
    }

    public String getUserName() {
        CallLog.add("getUserName");
        return CallLog.userName;
    }

    public void showExit() {
        CallLog.add("showExit");
    }

    public static native void exitGame();

    public static native void logoutLJ();

    public static native void finishLogin();
}
