/*
 * Turns a class path, method name, signature and argument list into one JNI call. Both public
 * entry points go through call(), which checks the arguments, gets the thread's JNIEnv, opens a
 * local frame, resolves class, target and method, and then picks the JNI function by result type.
 * Each step depends on the one before it, and a failure at any of them ends in nullopt.
 */
#include "engine/platform/JniJavaBridge.h"

#include "engine/core/Log.h"
#include "engine/platform/Jni.h"

namespace eng {

JniJavaBridge& JniJavaBridge::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static JniJavaBridge* const bridge = new JniJavaBridge();
    return *bridge;
}

std::optional<JavaValue> JniJavaBridge::callStatic(const std::string& classPath, const std::string& method,
                                                   const std::string& signature, const std::vector<JavaArg>& args)
{
    return call(true, classPath, method, signature, args);
}

std::optional<JavaValue> JniJavaBridge::callInstance(const std::string& classPath, const std::string& method,
                                                     const std::string& signature, const std::vector<JavaArg>& args)
{
    return call(false, classPath, method, signature, args);
}

std::optional<JavaValue> JniJavaBridge::call(bool isStatic, const std::string& classPath, const std::string& method,
                                             const std::string& signature, const std::vector<JavaArg>& args)
{
    const std::string name = classPath + "." + method;
    const std::optional<JavaSignature> parsed = JavaSignature::parse(signature);
    // Checked before the VM is touched: JNI does not convert arguments to the signature's types,
    // so a wrong kind or count would be misread by the Java method.
    if (!parsed || !parsed->accepts(args)) {
        log("java: %s%s not called, the arguments do not fit", name.c_str(), signature.c_str());
        return std::nullopt;
    }
    JNIEnv* env = Jni::env();
    if (env == nullptr) {
        log("java: %s not called, no Java VM", name.c_str());
        return std::nullopt;
    }
    // Leaves one slot for each argument, as each may become a Java string, plus eight for the
    // class, the instance, the class name string and the result. Three arguments ask for 11.
    Jni::LocalFrame frame(env, 8 + static_cast<int>(args.size()));
    if (!frame.ok()) return std::nullopt;

    jclass type = Jni::findClass(env, classPath);
    if (type == nullptr) {
        log("java: %s not called, class not found", name.c_str());
        return std::nullopt;
    }
    jobject target = nullptr;
    if (!isStatic) {
        // For the class path "a/b/C" this gives "()La/b/C;", so getInstance must be declared to
        // return exactly that class.
        const std::string instanceSignature = "()L" + classPath + ";";
        jmethodID getInstance = env->GetStaticMethodID(type, "getInstance", instanceSignature.c_str());
        if (Jni::clearException(env) || getInstance == nullptr) {
            log("java: %s not called, no getInstance", name.c_str());
            return std::nullopt;
        }
        target = env->CallStaticObjectMethod(type, getInstance);
        if (Jni::clearException(env) || target == nullptr) {
            log("java: %s not called, no instance", name.c_str());
            return std::nullopt;
        }
    }
    // Static and instance methods have separate lookups; a static method asked for through
    // callInstance counts as not found.
    jmethodID id = isStatic ? env->GetStaticMethodID(type, method.c_str(), signature.c_str())
                            : env->GetMethodID(type, method.c_str(), signature.c_str());
    if (Jni::clearException(env) || id == nullptr) {
        log("java: %s%s not called, method not found", name.c_str(), signature.c_str());
        return std::nullopt;
    }

    // jvalue is a union, so the member written must be the one the signature names; accepts() has
    // already matched kinds and order.
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&args[i])) {
            values[i].l = Jni::toJava(env, *text);
            // The target method has not been called yet, though for an instance call getInstance
            // has already run.
            if (values[i].l == nullptr) return std::nullopt;
        } else if (const auto* number = std::get_if<int>(&args[i])) {
            values[i].i = *number;
        } else {
            values[i].z = std::get<bool>(args[i]) ? JNI_TRUE : JNI_FALSE;
        }
    }
    const jvalue* in = values.empty() ? nullptr : values.data();

    // Starts as monostate, which a void call keeps. A successful void call therefore returns an
    // engaged optional, distinct from nullopt.
    JavaValue result;
    switch (parsed->result) {
        case JavaType::Void:
            if (isStatic) {
                env->CallStaticVoidMethodA(type, id, in);
            } else {
                env->CallVoidMethodA(target, id, in);
            }
            break;
        case JavaType::String: {
            jobject text =
                isStatic ? env->CallStaticObjectMethodA(type, id, in) : env->CallObjectMethodA(target, id, in);
            // Checked before the conversion, because toUtf8 makes JNI calls of its own that must
            // not run with an exception pending.
            if (Jni::clearException(env)) {
                log("java: %s threw", name.c_str());
                return std::nullopt;
            }
            // The text is copied into a std::string, so it outlives the frame that deletes the
            // Java reference. A null String becomes empty text.
            result = Jni::toUtf8(env, static_cast<jstring>(text));
            break;
        }
        case JavaType::Int:
            result = static_cast<int>(isStatic ? env->CallStaticIntMethodA(type, id, in)
                                               : env->CallIntMethodA(target, id, in));
            break;
        case JavaType::Bool:
            result = (isStatic ? env->CallStaticBooleanMethodA(type, id, in)
                               : env->CallBooleanMethodA(target, id, in)) != JNI_FALSE;
            break;
    }
    // After an exception the int or boolean read above has no meaning, so it is dropped here.
    if (Jni::clearException(env)) {
        log("java: %s threw", name.c_str());
        return std::nullopt;
    }
    return result;
}

}  // namespace eng
