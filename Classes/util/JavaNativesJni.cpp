// The natives of the game activity and the store activity under their JNI
// names. The Java side may call them on any thread; JavaNatives hands the
// work to the engine's main thread.
#include <jni.h>

#include "engine/platform/Jni.h"
#include "util/JavaNatives.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_qzk_torvvalerun_torvValerun_exitGame(JNIEnv*, jobject)
{
    JavaNatives::exitGame();
}

JNIEXPORT void JNICALL Java_com_qzk_torvvalerun_torvValerun_logoutLJ(JNIEnv*, jobject)
{
    JavaNatives::logoutLJ();
}

JNIEXPORT void JNICALL Java_com_qzk_torvvalerun_torvValerun_finishLogin(JNIEnv*, jobject)
{
    JavaNatives::finishLogin();
}

JNIEXPORT void JNICALL Java_com_qzk_torvTWAndroid_torvTW4Android_finishReqProductList(JNIEnv* env, jobject,
                                                                                      jstring text)
{
    JavaNatives::finishReqProductList(eng::Jni::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_qzk_torvTWAndroid_torvTW4Android_finishConsume(JNIEnv* env, jobject, jint ok,
                                                                               jstring productId, jstring json)
{
    JavaNatives::finishConsume(ok, eng::Jni::toUtf8(env, productId), eng::Jni::toUtf8(env, json));
}

JNIEXPORT void JNICALL Java_com_qzk_torvTWAndroid_torvTW4Android_finishFbShare(JNIEnv*, jobject, jint ok)
{
    JavaNatives::finishFbShare(ok);
}

JNIEXPORT void JNICALL Java_com_qzk_torvTWAndroid_torvTW4Android_finishReview(JNIEnv*, jobject)
{
    JavaNatives::finishReview();
}

}  // extern "C"
