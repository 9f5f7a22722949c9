/*
 * Connects native threads to a Java VM and converts text between UTF-8 and Java's UTF-16.
 * setJavaVm stores the VM and then, through env(), has keepLoader save the calling thread's
 * context class loader, which findClass later uses from other threads. env() asks the VM for the
 * calling thread's JNIEnv and attaches a detached thread, leaving a thread-local object to undo
 * that at thread exit. Lookups and Java calls are followed by clearException, because a pending
 * exception forbids most further JNI calls.
 */
#include "engine/platform/Jni.h"

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {

std::atomic<JavaVM*> theVm{nullptr};

// The loading thread's class loader (a global reference) and its
// loadClass method; null when that thread had none.
std::mutex loaderMutex;
// Both are written together under loaderMutex, so a reader that copies them under the lock gets a
// matching pair.
jobject loader = nullptr;
jmethodID loadClass = nullptr;

// A thread this helper attached is detached when it ends: the VM counts an
// attached thread as alive and would wait for it at shutdown.
struct Attachment {
    // Stays null on a thread the VM already knew, so the destructor detaches only threads that
    // env() attached.
    JavaVM* vm = nullptr;
    ~Attachment()
    {
        if (vm != nullptr) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `i`; an invalid byte decodes as U+FFFD and
// is skipped alone.
char32_t decodeUtf8(const std::string& s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. A smaller result is an overlong form, such
    // as C0 80 for U+0000, and is rejected below.
    char32_t min = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
        min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
        min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text is rejected before its missing bytes could be
    // read.
    if (i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
        // 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Stepping over the lead byte alone means the continuation bytes are decoded next, each to its
    // own U+FFFD: the encoded surrogate ED A0 80 gives three of them.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

// Expects a code point up to 0x10FFFF that is not a surrogate; toUtf8 replaces lone surrogates
// before calling.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Keeps the context class loader of the loading thread, which on the app's
// main thread is the loader of the app's own classes.
void keepLoader(JNIEnv* env)
{
    // The local references made below go with this frame, so the loader needs a global one to
    // outlive the function.
    Jni::LocalFrame frame(env, 8);
    if (!frame.ok()) return;
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (Jni::clearException(env) || threadClass == nullptr) return;
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    if (Jni::clearException(env) || current == nullptr) return;
    jobject thread = env->CallStaticObjectMethod(threadClass, current);
    if (Jni::clearException(env) || thread == nullptr) return;
    jmethodID contextLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    if (Jni::clearException(env) || contextLoader == nullptr) return;
    jobject found = env->CallObjectMethod(thread, contextLoader);
    if (Jni::clearException(env) || found == nullptr) return;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (Jni::clearException(env) || loaderClass == nullptr) return;
    jmethodID load = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (Jni::clearException(env) || load == nullptr) return;
    jobject global = env->NewGlobalRef(found);
    if (global == nullptr) return;

    // Reached only when every lookup succeeded, so a failure leaves an earlier pair in place. A
    // repeated call releases the former global reference before replacing it.
    std::lock_guard<std::mutex> lock(loaderMutex);
    if (loader != nullptr) env->DeleteGlobalRef(loader);
    loader = global;
    loadClass = load;
}

}  // namespace

void Jni::setJavaVm(JavaVM* vm)
{
    // Stored first, because env() reads theVm and returns null until it is set.
    theVm.store(vm);
    if (JNIEnv* current = env()) keepLoader(current);
}

JavaVM* Jni::javaVm()
{
    return theVm.load();
}

JNIEnv* Jni::env()
{
    JavaVM* vm = theVm.load();
    if (vm == nullptr) return nullptr;
    void* found = nullptr;
    const jint state = vm->GetEnv(&found, JNI_VERSION_1_4);
    if (state == JNI_OK) return static_cast<JNIEnv*>(found);
    if (state != JNI_EDETACHED) {
        log("jni: this thread cannot use the Java VM (%d)", static_cast<int>(state));
        return nullptr;
    }
    // The default name remains if the system cannot supply the thread's own.
    char name[64] = "native";
    pthread_getname_np(pthread_self(), name, sizeof name);
    JavaVMAttachArgs args{JNI_VERSION_1_4, name, nullptr};
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), &args) != JNI_OK) {
        log("jni: thread %s could not attach to the Java VM", name);
        return nullptr;
    }
    // Set only after a successful attach. Later calls on this thread get their JNIEnv from GetEnv
    // and do not come here again.
    attachment.vm = vm;
    return attached;
}

jclass Jni::findClass(JNIEnv* env, const std::string& classPath)
{
    jobject classLoader = nullptr;
    jmethodID load = nullptr;
    {
        // Only the copying is done under the lock, so other threads' lookups need not wait while
        // loadClass runs Java code.
        std::lock_guard<std::mutex> lock(loaderMutex);
        classLoader = loader;
        load = loadClass;
    }
    if (classLoader == nullptr) {
        jclass found = env->FindClass(classPath.c_str());
        if (clearException(env)) return nullptr;
        return found;
    }
    // FindClass takes "a/b/C", while ClassLoader.loadClass takes the name as "a.b.C".
    std::string dotted = classPath;
    for (char& c : dotted) {
        if (c == '/') c = '.';
    }
    jstring name = toJava(env, dotted);
    if (name == nullptr) return nullptr;
    jobject found = env->CallObjectMethod(classLoader, load, name);
    const bool missing = clearException(env);
    // Only the name is released here; the class reference is left to the caller or its local
    // frame.
    env->DeleteLocalRef(name);
    return missing ? nullptr : static_cast<jclass>(found);
}

bool Jni::clearException(JNIEnv* env)
{
    if (env->ExceptionCheck() == JNI_FALSE) return false;
    env->ExceptionClear();
    return true;
}

jstring Jni::toJava(JNIEnv* env, const std::string& utf8)
{
    std::vector<jchar> units;
    // Enough for any input: no sequence gives more units than it has bytes, and the longest turns
    // four bytes into two units.
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = decodeUtf8(utf8, i);
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower
            // ten, 0x200, give 0xDE00.
            units.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(cp));
        }
    }
    // NewString takes UTF-16 directly; NewStringUTF would expect modified UTF-8, which encodes
    // characters above U+FFFF differently.
    jstring text = env->NewString(units.data(), static_cast<jsize>(units.size()));
    if (clearException(env)) return nullptr;
    return text;
}

std::string Jni::toUtf8(JNIEnv* env, jstring text)
{
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    if (length <= 0) return {};
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    if (clearException(env)) return {};
    std::string out;
    // A starting size only, since one unit can need three bytes.
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Reverses the split in toJava: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200, which
            // is U+1F600. The extra step skips the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

Jni::LocalFrame::LocalFrame(JNIEnv* env, int capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0)
{
    // A failed push leaves an OutOfMemoryError pending, which would get in the way of the caller's
    // next JNI calls.
    if (!pushed_) clearException(env);
}

Jni::LocalFrame::~LocalFrame()
{
    // Passing null carries no reference to the outer frame, so a result must be copied or made
    // global before the scope ends.
    if (pushed_) env_->PopLocalFrame(nullptr);
}

}  // namespace eng
