/*
 * Parses JNI method signatures, checks arguments against them, and holds the bridge in use. The
 * parser accepts int, boolean and String parameters, plus void as a result; anything else makes
 * the whole signature invalid. A parsed signature then decides through accepts whether an argument
 * list fits.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/platform/RecordingJavaBridge.h"

namespace eng {

namespace {

// Not owned; null makes shared() fall back to the recording bridge.
JavaBridge* installed = nullptr;

}  // namespace

std::optional<JavaSignature> JavaSignature::parse(const std::string& signature)
{
    if (signature.empty() || signature[0] != '(') return std::nullopt;
    static const std::string kString = "Ljava/lang/String;";
    JavaSignature out;
    std::size_t i = 1;
    // Reads one type at i and moves i past it; on failure i stays put. For
    // "(ILjava/lang/String;)V" i goes from 1 to 2, then over the 18 characters of the String type
    // to 20, the bracket. The result is read at 21 and leaves i at 22, the full length.
    auto one = [&](JavaType& type, bool allowVoid) {
        if (i >= signature.size()) return false;
        char c = signature[i];
        if (c == 'I') {
            type = JavaType::Int;
        } else if (c == 'Z') {
            type = JavaType::Bool;
        } else if (c == 'V' && allowVoid) {
            type = JavaType::Void;
        } else if (signature.compare(i, kString.size(), kString) == 0) {
            type = JavaType::String;
            i += kString.size();
            return true;
        } else {
            return false;
        }
        ++i;
        return true;
    };
    while (i < signature.size() && signature[i] != ')') {
        JavaType type{};
        // Void is refused here, as it can only be a result.
        if (!one(type, false)) return std::nullopt;
        out.params.push_back(type);
    }
    // The text ended before the closing bracket.
    if (i >= signature.size()) return std::nullopt;
    ++i;  // ')'
    // Text left over after the result type also makes the signature invalid.
    if (!one(out.result, true) || i != signature.size()) return std::nullopt;
    return out;
}

bool JavaSignature::accepts(const std::vector<JavaArg>& args) const
{
    if (args.size() != params.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Types must match exactly: a bool does not pass for an int, nor the other way round.
        bool fits = (params[i] == JavaType::String && std::holds_alternative<std::string>(args[i])) ||
                    (params[i] == JavaType::Int && std::holds_alternative<int>(args[i])) ||
                    (params[i] == JavaType::Bool && std::holds_alternative<bool>(args[i]));
        if (!fits) return false;
    }
    return true;
}

JavaBridge& JavaBridge::shared()
{
    return installed != nullptr ? *installed : RecordingJavaBridge::headless();
}

void JavaBridge::install(JavaBridge* bridge)
{
    installed = bridge;
}

std::string JavaBridge::text(const std::optional<JavaValue>& value)
{
    // An absent value and one that is not a text both give an empty string, so callers cannot tell
    // them from a real empty text.
    if (!value) return {};
    if (const auto* s = std::get_if<std::string>(&*value)) return *s;
    return {};
}

}  // namespace eng
