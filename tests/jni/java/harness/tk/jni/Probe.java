package tk.jni;

/**
 * The test library's view into the game library (libtk_jni_probe, linked
 * against libgame): it reads what reached the game and makes the game call
 * the Java side. Unless said otherwise, call only on the render thread, the
 * engine's main thread (anything else throws IllegalStateException).
 */
final class Probe {
    private Probe() {}

    /** Before the first renderer start: the writable folder of settings and secrets. */
    static native void useWritablePath(String folder);

    /** From now on records each post of these names ("name" or "name=object"). */
    static native void watch(String[] names);

    static native String[] posts();

    /** True when JNI_OnLoad kept the VM this library runs in and installed the JNI bridge. */
    static native boolean loadedByThisVm();

    /** Class of the running scene, "" when none. */
    static native String runningScene();

    /** Identity of the application object (0: none) and of the running scene. */
    static native long application();

    static native long scene();

    /** The window's frame size in pixels. */
    static native float[] frameSize();

    /** True when the game's user listener is registered with the channel SDK. */
    static native boolean userListenerRegistered();

    /** "id|title|description|price" for each product. */
    static native String[] productList();

    /** A secret-store value, null when absent. */
    static native String secret(String key);

    static native boolean settingBool(String key);

    /** The channel SDK calls so far, "op(text)". */
    static native String[] channelCalls();

    /** The channel SDK's logout callback, fired on the calling thread (any thread). */
    static native void fireChannelLogout();

    /** The channel SDK's "no exit dialog" answer to the last exit, fired on the calling thread (any thread). */
    static native void fireNoChannelExit();

    /** What the login screen's account switch does to the user listener's flags. */
    static native void accountSwitch();

    /** The user listener's reloginOnLogout and logoutToTitle. */
    static native boolean[] logoutFlags();

    static native boolean exitRequested();

    /** Asks the engine to end, as the exit road does. */
    static native void requestExit();

    static native boolean halted();

    static native long lastHomeTime();

    static native long serverTime();

    static native void setServerTime(long seconds);

    // The game's calls into the Java side.
    static native void processShareInfo(String s1, String s2, String s3, int n);

    static native void lineShare();

    static native void cpipelmoraSDK(String s1, int n, String s2);

    static native void freeGold(String s1, int n, String s2);

    static native void loginSDK();

    static native void openUpdateUrl();

    static native void openUrl(String url);

    static native void openWebbox(int n);

    static native void showExit();

    /** The UTF-8 bytes the game got. */
    static native byte[] getUserName();

    static native byte[] getVQGameSign();

    /** The device id the game got (DeviceModel::getMacAddress). */
    static native String macAddress();

    /** The session, device and deployment settings the MyCard page is built from. */
    static native void configureMyCard(String baseUrl, String signKey, String uid, int serverId, String playerId);

    static native void openMyCard(int kind);

    /** In one native call, n user-name reads and n share hand-overs; the number of names read back right. */
    static native int repeatedCalls(int n, String expectedName);

    /**
     * On a new native thread named {@code threadName} (any thread may call
     * this): the JNI bridge opens web box {@code box} and reads the user name;
     * the thread ends before this returns. The UTF-8 bytes of the name read.
     */
    static native byte[] callFromNativeThread(String threadName, int box);
}
