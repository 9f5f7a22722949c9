#pragma once
#include "engine/platform/JavaBridge.h"

namespace eng {

/// The Java bridge over JNI, installed when a Java VM loads the library.
/// A call looks up the class (through Jni::findClass), for an instance
/// call the singleton its static "getInstance()L<class>;" returns, then the
/// method by name and signature, converts the arguments (String as UTF-16,
/// int, boolean), calls it and converts a String result back to UTF-8.
/// Local references are deleted before it returns. When the class, the
/// instance or the method is missing, or the arguments do not fit the
/// signature, nothing is called and the result is nullopt; an exception
/// the Java side throws is cleared and also gives nullopt. The calling
/// thread is attached to the VM when it is not yet. One instance for the
/// process; the seam makes it main-thread only.
class JniJavaBridge : public JavaBridge {
public:
    static JniJavaBridge& shared();

    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const std::vector<JavaArg>& args) override;
    std::optional<JavaValue> callInstance(const std::string& classPath, const std::string& method,
                                          const std::string& signature, const std::vector<JavaArg>& args) override;

private:
    JniJavaBridge() = default;

    std::optional<JavaValue> call(bool isStatic, const std::string& classPath, const std::string& method,
                                  const std::string& signature, const std::vector<JavaArg>& args);
};

}  // namespace eng
