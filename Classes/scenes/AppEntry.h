#pragma once

/// The entry points the app's Java part calls, as plain functions: the
/// library load and the renderer start. Static operations only; the
/// renderer start runs on the engine's main thread.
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
    /// the window's frame size, makes the application and runs it; a later
    /// call (the GL context was re-created) reloads the textures and posts
    /// "event_come_to_foreground" instead.
    static void onRendererStart(int width, int height);
    /// Tests only: the application made by the first renderer start is
    /// destroyed, so that the next renderer start is a first one again.
    static void resetForTesting();
};

extern "C" {
/// What the Java runtime calls when it loads the library.
int JNI_OnLoad(void* javaVm, void* reserved);
}
