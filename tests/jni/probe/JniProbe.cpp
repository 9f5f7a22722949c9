// The natives of tk.jni.Probe: the jni harness's view into the game library
// it loaded. This library links only libgame.so (no engine archive of its
// own), so every singleton it reads is the game library's.
#include <jni.h>
#include <pthread.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "engine/files/Files.h"
#include "engine/platform/ChannelSdk.h"
#include "engine/platform/FakeChannelSdk.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Jni.h"
#include "engine/platform/JniJavaBridge.h"
#include "engine/scene/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/storage/SecretStore.h"
#include "engine/storage/Settings.h"
#include "models/DailyModel.h"
#include "models/DeviceModel.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Product.h"
#include "models/Server.h"
#include "models/Shop/ReceiptInfo.h"
#include "scenes/AppEntry.h"
#include "util/AndroidUtils.h"
#include "util/LJUserDelegate.h"

namespace {

using eng::Jni;

/// Observes the watched names and keeps one line per post. Reference-counted;
/// the one instance lives for the process.
class PostWatcher : public eng::Object {
public:
    // In order of posting and never cleared.
    std::vector<std::string> lines;
};

PostWatcher* watcher()
{
    // The observers capture this pointer, so it must stay valid for as long as any of them can be
    // called.
    static PostWatcher* instance = new PostWatcher();  // kept for the process
    return instance;
}

std::string textOf(const eng::Text* text)
{
    // A null text becomes an empty string, so callers cannot tell the two apart.
    return text != nullptr ? text->str() : std::string();
}

std::string describe(const std::string& name, eng::Object* object)
{
    // The name alone means a post without an object; a post with an empty text gives the name
    // followed by "=".
    if (object == nullptr) return name;
    if (name == "as2") {
        // The cast is unchecked and rests on the name: whatever is posted as "as2" with an object
        // must be a `ReceiptInfo`. Other names go through the checked cast below.
        auto* receipt = static_cast<ReceiptInfo*>(object);
        return name + "=" + textOf(receipt->getProductId()) + "|" + textOf(receipt->getJson());
    }
    if (auto* text = dynamic_cast<eng::Text*>(object)) return name + "=" + text->str();
    return name + "=<object>";
}

// False (with an IllegalStateException pending) off the engine's main thread.
bool onMainThread(JNIEnv* env)
{
    // Callers must return at once when this is false: with an exception pending, most JNI calls
    // are not allowed. The null, 0 or false they return is never seen in Java, which gets the
    // exception instead.
    if (eng::MainThread::isCurrent()) return true;
    jclass error = env->FindClass("java/lang/IllegalStateException");
    // If the class was not found, `FindClass` has left its own error pending, so Java still sees
    // an exception.
    if (error != nullptr) env->ThrowNew(error, "probe called off the engine's main thread");
    return false;
}

jobjectArray strings(JNIEnv* env, const std::vector<std::string>& values)
{
    jclass stringClass = env->FindClass("java/lang/String");
    if (stringClass == nullptr) return nullptr;
    // An empty list gives an array of length 0. Null is returned only when something failed.
    jobjectArray out = env->NewObjectArray(static_cast<jsize>(values.size()), stringClass, nullptr);
    if (out == nullptr) return nullptr;
    for (std::size_t i = 0; i < values.size(); ++i) {
        jstring s = Jni::toJava(env, values[i]);
        if (s == nullptr) return nullptr;
        env->SetObjectArrayElement(out, static_cast<jsize>(i), s);
        // The array now holds the string. Without this, each element would keep a local reference
        // until the native returns, and a long list could fill the reference table.
        env->DeleteLocalRef(s);
    }
    return out;
}

jbyteArray bytes(JNIEnv* env, const std::string& value)
{
    // Bytes rather than a `jstring`, so Java can compare the exact encoding: nothing is converted,
    // and zero bytes inside the value are kept because the length comes from `size()`.
    jbyteArray out = env->NewByteArray(static_cast<jsize>(value.size()));
    if (out == nullptr) return nullptr;
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(value.size()), reinterpret_cast<const jbyte*>(value.data()));
    return out;
}

std::string arg(JNIEnv* env, jstring s)
{
    return Jni::toUtf8(env, s);
}

eng::FakeChannelSdk& sdk()
{
    // Every channel native goes through this one fake, so the calls it recorded and the events
    // fired from here belong to the same object.
    return eng::FakeChannelSdk::headless();
}

}  // namespace

extern "C" {

// Has no main-thread check because it is the call that makes its caller the main thread; until
// then the checked natives may throw.
JNIEXPORT void JNICALL Java_tk_jni_Probe_useWritablePath(JNIEnv* env, jclass, jstring folder)
{
    // The harness calls this first, on its render thread: the thread the
    // renderer start will make the engine's main thread. Taking it now lets
    // the set-up calls before that start run on the main thread too.
    eng::MainThread::adoptCurrentThread();
    // The folder is set before the two reloads, so that both stores are read again with the new
    // path in place.
    eng::Files::shared().setWritablePath(arg(env, folder));
    eng::Settings::shared().reload();
    eng::SecretStore::shared().reload();
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_watch(JNIEnv* env, jclass, jobjectArray names)
{
    if (!onMainThread(env)) return;
    const jsize n = env->GetArrayLength(names);
    for (jsize i = 0; i < n; ++i) {
        auto* name = static_cast<jstring>(env->GetObjectArrayElement(names, i));
        const std::string watched = arg(env, name);
        // Released in each round; `watched` is already a copy of its own.
        env->DeleteLocalRef(name);
        PostWatcher* target = watcher();
        // `watched` is captured by value, since the loop's string is gone by the time a post
        // arrives. The line is written during the post, because the posted object may no longer
        // exist when Java asks for the lines.
        eng::Notifications::shared().observe(
            target, watched, [target, watched](eng::Object* o) { target->lines.push_back(describe(watched, o)); });
    }
}

JNIEXPORT jobjectArray JNICALL Java_tk_jni_Probe_posts(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    // Returns everything since the first watch, so a caller interested in new posts has to
    // remember how many it has already seen.
    return strings(env, watcher()->lines);
}

JNIEXPORT jboolean JNICALL Java_tk_jni_Probe_loadedByThisVm(JNIEnv* env, jclass)
{
    JavaVM* mine = nullptr;
    if (env->GetJavaVM(&mine) != JNI_OK) return JNI_FALSE;
    // The VM is kept in two places, in the engine's JNI layer and in the game's entry code, and
    // both must be the one that is calling.
    const bool kept = Jni::javaVm() == mine && AppEntry::javaVm() == mine;
    const bool bridge = &eng::JavaBridge::shared() == &eng::JniJavaBridge::shared();
    return kept && bridge ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_tk_jni_Probe_runningScene(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    eng::Scene* scene = eng::SceneRunner::shared().runningScene();
    // An empty string says that no scene is running; null is left for a failed call.
    if (scene == nullptr) return Jni::toJava(env, "");
    // Dereferenced so that `typeid` gives the scene's actual class and not `eng::Scene`.
    std::string name = typeid(*scene).name();
    // Itanium names of plain classes: the length, then the name.
    std::size_t digits = name.find_first_not_of("0123456789");
    // "9FarmScene" becomes "FarmScene". A class inside a namespace has a name starting with "N",
    // so no digits are found in front and the name is returned as it is.
    if (digits != std::string::npos && digits > 0) name = name.substr(digits);
    return Jni::toJava(env, name);
}

JNIEXPORT jlong JNICALL Java_tk_jni_Probe_application(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return 0;
    // The address serves only as an identity for Java to compare, 0 meaning no object. Going
    // through `uintptr_t` keeps a 32-bit address from being sign-extended.
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(eng::App::shared()));
}

JNIEXPORT jlong JNICALL Java_tk_jni_Probe_scene(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return 0;
    // Two equal values mean the same scene only while that scene is alive, as a later one may be
    // allocated at the same address.
    return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(eng::SceneRunner::shared().runningScene()));
}

JNIEXPORT jfloatArray JNICALL Java_tk_jni_Probe_frameSize(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    const eng::Size size = eng::SceneRunner::shared().view().frameSize();
    const jfloat values[2] = {size.width, size.height};
    jfloatArray out = env->NewFloatArray(2);
    // If the array could not be allocated, null is returned with the VM's error pending, and the
    // copy must be skipped.
    if (out != nullptr) env->SetFloatArrayRegion(out, 0, 2, values);
    return out;
}

JNIEXPORT jboolean JNICALL Java_tk_jni_Probe_userListenerRegistered(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return JNI_FALSE;
    return eng::ChannelSdk::shared().userListener() == LJUserDelegate::sharedLJUserDelegate() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jobjectArray JNICALL Java_tk_jni_Probe_productList(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    std::vector<std::string> rows;
    for (eng::Object* o : *AndroidUtils::sharedAndroidUtils()->getProductList()) {
        // Unchecked cast: the list may hold nothing but `Product` objects.
        auto* p = static_cast<Product*>(o);
        // One line per product, as identifier, title, description and price. A missing text leaves
        // its field empty, so the positions hold; a "|" inside a text is not escaped.
        rows.push_back(textOf(p->getProductIdentifier()) + "|" + textOf(p->getLocalizedTitle()) + "|" +
                       textOf(p->getLocalizedDescription()) + "|" + textOf(p->getLocalizedPrice()));
    }
    return strings(env, rows);
}

JNIEXPORT jstring JNICALL Java_tk_jni_Probe_secret(JNIEnv* env, jclass, jstring key)
{
    if (!onMainThread(env)) return nullptr;
    std::optional<std::string> value = eng::SecretStore::shared().get(arg(env, key));
    // Null for a key that is not stored, which keeps it apart from a stored empty string.
    return value ? Jni::toJava(env, *value) : nullptr;
}

JNIEXPORT jboolean JNICALL Java_tk_jni_Probe_settingBool(JNIEnv* env, jclass, jstring key)
{
    if (!onMainThread(env)) return JNI_FALSE;
    return eng::Settings::shared().getBool(arg(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jobjectArray JNICALL Java_tk_jni_Probe_channelCalls(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    std::vector<std::string> ops;
    for (const eng::ChannelCall& call : sdk().calls()) ops.push_back(call.op + "(" + call.text + ")");
    return strings(env, ops);
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_fireChannelLogout(JNIEnv*, jclass)
{
    // No thread check here or in the next native: the delivery runs on whichever thread Java calls
    // from.
    sdk().deliverLogout("");
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_fireNoChannelExit(JNIEnv*, jclass)
{
    // The answer goes to the listener that the fake reports as its last, so what was asked of it
    // before decides who hears this.
    sdk().deliverNoChannelExit(sdk().lastExitListener());
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_accountSwitch(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return;
    LJUserDelegate* delegate = LJUserDelegate::sharedLJUserDelegate();
    // The two flags are set as a pair, relogin on and title off, and `logoutFlags` returns them in
    // that same order.
    delegate->setReloginOnLogout(true);
    delegate->setLogoutToTitle(false);
}

JNIEXPORT jbooleanArray JNICALL Java_tk_jni_Probe_logoutFlags(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    LJUserDelegate* delegate = LJUserDelegate::sharedLJUserDelegate();
    const jboolean values[2] = {static_cast<jboolean>(delegate->getReloginOnLogout() ? JNI_TRUE : JNI_FALSE),
                                static_cast<jboolean>(delegate->getLogoutToTitle() ? JNI_TRUE : JNI_FALSE)};
    jbooleanArray out = env->NewBooleanArray(2);
    if (out != nullptr) env->SetBooleanArrayRegion(out, 0, 2, values);
    return out;
}

JNIEXPORT jboolean JNICALL Java_tk_jni_Probe_exitRequested(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return JNI_FALSE;
    return eng::SceneRunner::shared().exitRequested() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_requestExit(JNIEnv* env, jclass)
{
    if (onMainThread(env)) eng::SceneRunner::shared().requestExit();
}

JNIEXPORT jboolean JNICALL Java_tk_jni_Probe_halted(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return JNI_FALSE;
    return eng::SceneRunner::shared().isHalted() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jlong JNICALL Java_tk_jni_Probe_lastHomeTime(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return 0;
    return DailyModel::sharedDailyModel()->getLastHomeTime();
}

JNIEXPORT jlong JNICALL Java_tk_jni_Probe_serverTime(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return 0;
    return MainGameModel::sharedMainGameModel()->getServerTime();
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_setServerTime(JNIEnv* env, jclass, jlong seconds)
{
    if (!onMainThread(env)) return;
    MainGameModel::sharedMainGameModel()->setServerTime(static_cast<long>(seconds));
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_processShareInfo(JNIEnv* env, jclass, jstring s1, jstring s2, jstring s3,
                                                          jint n)
{
    if (!onMainThread(env)) return;
    // The Java strings are converted first, so the game receives plain values and no JNI
    // references. This and the natives below forward a single call, and off the main thread they
    // throw without forwarding anything.
    AndroidUtils::sharedAndroidUtils()->processShareInfo(arg(env, s1), arg(env, s2), arg(env, s3), n);
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_lineShare(JNIEnv* env, jclass)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->lineShare();
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_cpipelmoraSDK(JNIEnv* env, jclass, jstring s1, jint n, jstring s2)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->cpipelmoraSDK(arg(env, s1), n, arg(env, s2));
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_freeGold(JNIEnv* env, jclass, jstring s1, jint n, jstring s2)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->freeGold(arg(env, s1), n, arg(env, s2));
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_loginSDK(JNIEnv* env, jclass)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->loginSDK();
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_openUpdateUrl(JNIEnv* env, jclass)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->openUpdateUrl();
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_openUrl(JNIEnv* env, jclass, jstring url)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->openUrl(arg(env, url));
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_openWebbox(JNIEnv* env, jclass, jint n)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->openWebbox(n);
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_showExit(JNIEnv* env, jclass)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->showExit();
}

JNIEXPORT jbyteArray JNICALL Java_tk_jni_Probe_getUserName(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    // A null text arrives in Java as an array of length 0, while a null array means that the call
    // itself failed.
    return bytes(env, textOf(AndroidUtils::sharedAndroidUtils()->getUserName()));
}

JNIEXPORT jbyteArray JNICALL Java_tk_jni_Probe_getVQGameSign(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    return bytes(env, textOf(AndroidUtils::sharedAndroidUtils()->getVQGameSign()));
}

JNIEXPORT jstring JNICALL Java_tk_jni_Probe_macAddress(JNIEnv* env, jclass)
{
    if (!onMainThread(env)) return nullptr;
    return Jni::toJava(env, textOf(DeviceModel::sharedDeviceModel()->getMacAddress()));
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_configureMyCard(JNIEnv* env, jclass, jstring baseUrl, jstring signKey,
                                                         jstring uid, jint serverId, jstring playerId)
{
    if (!onMainThread(env)) return;
    MainGameModel* session = MainGameModel::sharedMainGameModel();
    session->setApiUId(eng::Text::create(arg(env, uid)));
    // The server and the player are changed in place, so the session must already have both.
    session->getServer()->setServerId(serverId);
    session->getPlayer()->setPlayerId(eng::Text::create(arg(env, playerId)));
    eng::Settings::shared().setString(AndroidUtils::kMyCardBaseUrlKey, arg(env, baseUrl));
    // The signing key goes into the secret store, unlike the base address, which is an ordinary
    // setting. Call this before `openMyCard` so that the values are in place.
    eng::SecretStore::shared().set(AndroidUtils::kMyCardSignKey, arg(env, signKey));
}

JNIEXPORT void JNICALL Java_tk_jni_Probe_openMyCard(JNIEnv* env, jclass, jint kind)
{
    if (onMainThread(env)) AndroidUtils::sharedAndroidUtils()->openMyCard(kind);
}

JNIEXPORT jint JNICALL Java_tk_jni_Probe_repeatedCalls(JNIEnv* env, jclass, jint n, jstring expectedName)
{
    if (!onMainThread(env)) return 0;
    const std::string expected = arg(env, expectedName);
    AndroidUtils* utils = AndroidUtils::sharedAndroidUtils();
    // Counts the rounds in which the name came back as expected, so a full success returns n.
    jint right = 0;
    // All rounds run inside one native call. The VM frees local references only when that call
    // returns to Java, so any left behind in a round add up over n.
    for (jint i = 0; i < n; ++i) {
        if (textOf(utils->getUserName()) == expected) ++right;
        // The round's number goes along as the last argument, which makes the calls
        // distinguishable on the receiving side.
        utils->processShareInfo("a", "b", "c", i);
    }
    return right;
}

JNIEXPORT jbyteArray JNICALL Java_tk_jni_Probe_callFromNativeThread(JNIEnv* env, jclass, jstring threadName, jint box)
{
    // Converted here because `env` belongs to the calling thread and must not be used on the new
    // one.
    const std::string name = arg(env, threadName);
    std::string read;
    // The bridge itself is thread-agnostic; the seam keeps the game on the
    // main thread. This thread is unknown to the VM until the bridge's call.
    std::thread native([&] {
        // Named before the first bridge call, so the thread already has its name when the VM first
        // meets it. Linux allows 15 characters; a longer name is refused and the old one stays.
        pthread_setname_np(pthread_self(), name.c_str());
        eng::JniJavaBridge& bridge = eng::JniJavaBridge::shared();
        (void)bridge.callInstance(AndroidUtils::kGameActivity, "openAndroidView", "(I)V", {static_cast<int>(box)});
        read = eng::JavaBridge::text(
            bridge.callInstance(AndroidUtils::kGameActivity, "getUserName", "()Ljava/lang/String;", {}));
    });
    // The thread works on this function's locals by reference, so it must end before they go. The
    // join also makes its write to `read` visible here, with no lock needed.
    native.join();
    return bytes(env, read);
}

}  // extern "C"
