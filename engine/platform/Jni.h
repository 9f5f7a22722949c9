#pragma once
#include <jni.h>

#include <string>

namespace eng {

/// The engine's JNI helper: keeps the Java VM that loaded the library and
/// gives each thread its JNIEnv. A thread the VM does not know yet is
/// attached on its first use (under its own thread name) and detached when
/// it ends. Classes are found through the class loader of the thread that
/// loaded the library, so a thread attached later still finds the app's
/// classes. Static operations; thread-safe once the VM is set.
class Jni {
public:
    /// Called once, from JNI_OnLoad on the loading thread.
    static void setJavaVm(JavaVM* vm);
    /// The VM, or null before the library was loaded by one.
    static JavaVM* javaVm();
    /// The calling thread's JNIEnv, attaching the thread when needed; null
    /// without a VM or when the VM refuses the thread.
    static JNIEnv* env();

    /// A local reference to the class at `classPath` ("a/b/C"), or null
    /// (the lookup's exception is cleared).
    static jclass findClass(JNIEnv* env, const std::string& classPath);
    /// True when an exception was pending; it is cleared (the caller says
    /// what failed).
    static bool clearException(JNIEnv* env);

    /// A new local Java string holding the UTF-8 text `utf8` (a byte that
    /// is not valid UTF-8 becomes U+FFFD); null when the VM is out of memory
    /// (the exception is cleared).
    static jstring toJava(JNIEnv* env, const std::string& utf8);
    /// The UTF-8 text of a Java string; empty for null. A lone surrogate
    /// becomes U+FFFD.
    static std::string toUtf8(JNIEnv* env, jstring text);

    /// Local references made while it lives are deleted when it goes.
    /// Owned by the scope that makes it.
    class LocalFrame {
    public:
        LocalFrame(JNIEnv* env, int capacity);
        ~LocalFrame();
        LocalFrame(const LocalFrame&) = delete;
        LocalFrame& operator=(const LocalFrame&) = delete;
        /// False when the VM could not make room (nothing to pop then).
        bool ok() const { return pushed_; }

    private:
        JNIEnv* env_;
        bool pushed_;
    };
};

}  // namespace eng
