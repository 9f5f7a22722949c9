#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

/// An argument of a Java call: a String, an int or a boolean.
using JavaArg = std::variant<std::string, int, bool>;
/// What a Java method returned; monostate for a void method.
using JavaValue = std::variant<std::monostate, std::string, int, bool>;

/// The kinds a JNI signature may use here: "Ljava/lang/String;", "I", "Z"
/// and, for results only, "V".
enum class JavaType { Void, String, Int, Bool };

/// A parsed JNI method signature such as "(Ljava/lang/String;I)V".
struct JavaSignature {
    std::vector<JavaType> params;
    JavaType result = JavaType::Void;

    /// nullopt when malformed or using another type.
    static std::optional<JavaSignature> parse(const std::string& signature);
    /// True when `args` have exactly the parameter kinds, in order.
    bool accepts(const std::vector<JavaArg>& args) const;
};

/// The border to the app's Java side: calls of static methods, and of
/// methods of a class's singleton (the instance its static
/// "getInstance()L<class>;" returns), by class path, method name and JNI
/// signature. A call whose class, instance or method cannot be found
/// returns nullopt and calls nothing. The real JNI implementation is
/// installed by the app; headless, a RecordingJavaBridge stands in.
/// Main thread only (the engine's thread makes every Java call).
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    virtual std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                                const std::string& signature, const std::vector<JavaArg>& args) = 0;
    virtual std::optional<JavaValue> callInstance(const std::string& classPath, const std::string& method,
                                                  const std::string& signature, const std::vector<JavaArg>& args) = 0;

    /// The installed bridge, or the headless RecordingJavaBridge.
    static JavaBridge& shared();
    /// Installs `bridge` (not owned; it must outlive its use); null puts
    /// the headless one back.
    static void install(JavaBridge* bridge);

    /// The text of a String result; empty for nullopt or another kind.
    static std::string text(const std::optional<JavaValue>& value);
};

}  // namespace eng
