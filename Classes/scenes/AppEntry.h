#pragma once

/// The entry points the app's Java part calls, as plain functions: the
/// library load, the renderer's start and frames, and the activity's pause
/// and resume. Static operations only; all but the library load run on the
/// renderer's thread, the engine's main thread.
class AppEntry {
public:
    /// The JNI version the library asks for (1.4).
    static constexpr int kJniVersion = 0x10004;

    /// Library load: keeps the Java VM for the Java bridge and returns the
    /// JNI version.
    static int onLibraryLoad(void* javaVm);
    /// The Java VM handed over at load, or null.
    static void* javaVm();
    /// Renderer start with the surface size in pixels. The first call sets
    /// the window's frame size, connects the touch input, makes the
    /// application and runs it; a later
    /// call (the GL context was re-created) restores the GL state instead:
    /// the state cache, the default shaders, the primitive helpers, every
    /// texture, then "event_come_to_foreground", then the GL defaults.
    static void onRendererStart(int width, int height);
    /// One frame of the renderer: the engine's frame, or only its time
    /// while the application is in the background. False once the engine
    /// was asked to end (the app's Java part then closes the activity); the
    /// call that sees the request first ends the running scene (within
    /// kEndingFrames, should a cross-fade be under way), and no frame runs
    /// after that.
    static bool onRendererFrame();
    /// Frames the end of the engine may take to let a cross-fade finish.
    static constexpr int kEndingFrames = 120;
    /// The activity paused: the application's enter-background callback.
    /// Nothing before the first renderer start.
    static void onPause();
    /// The activity resumed: the application's enter-foreground callback.
    /// Nothing before the first renderer start.
    static void onResume();
    /// Tests only: the application made by the first renderer start is
    /// destroyed, so that the next renderer start is a first one again.
    static void resetForTesting();
};
