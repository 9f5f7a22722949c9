// The library's JNI entry points for the app's Java part: the load, and the
// callbacks of the game's renderer (com.qzk.torvvalerun.GameRenderer), which
// runs on the renderer's thread, the engine's main thread.
#include <jni.h>

#include <chrono>
#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Jni.h"
#include "engine/platform/JniJavaBridge.h"
#include "scenes/AppEntry.h"

static_assert(AppEntry::kJniVersion == JNI_VERSION_1_4, "the library asks for JNI 1.4");

namespace {

// The engine's clock only moves frame by frame; on the device its time of
// day must still be the device's, also after time spent in the background
// where no frames are drawn.
void followDeviceClock()
{
    using namespace std::chrono;
    const std::int64_t micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    eng::Clock::shared().setWall(micros / 1000000, micros % 1000000);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    eng::Jni::setJavaVm(vm);
    eng::JavaBridge::install(&eng::JniJavaBridge::shared());
    return AppEntry::onLibraryLoad(vm);
}

JNIEXPORT void JNICALL Java_com_qzk_torvvalerun_GameRenderer_nativeSurfaceCreated(JNIEnv*, jclass, jint width,
                                                                                  jint height)
{
    eng::MainThread::adoptCurrentThread();
    followDeviceClock();
    AppEntry::onRendererStart(width, height);
}

JNIEXPORT jboolean JNICALL Java_com_qzk_torvvalerun_GameRenderer_nativeDrawFrame(JNIEnv*, jclass)
{
    followDeviceClock();
    return AppEntry::onRendererFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_qzk_torvvalerun_GameRenderer_nativePause(JNIEnv*, jclass)
{
    followDeviceClock();
    AppEntry::onPause();
}

JNIEXPORT void JNICALL Java_com_qzk_torvvalerun_GameRenderer_nativeResume(JNIEnv*, jclass)
{
    followDeviceClock();
    AppEntry::onResume();
}

}  // extern "C"
