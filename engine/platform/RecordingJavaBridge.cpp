/*
 * Stands in for Java by logging each call into calls_ and answering from tables. script() and
 * scriptMissing() fill the tables, and both entry points meet in call(), which records first and
 * decides the answer afterwards. Refused calls therefore appear in the record too.
 */
#include "engine/platform/RecordingJavaBridge.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

// Gives the variant alternative that matches the result type, so JavaBridge::text and similar
// readers see the expected kind.
JavaValue emptyOf(JavaType type)
{
    switch (type) {
        case JavaType::String:
            return std::string();
        case JavaType::Int:
            return 0;
        case JavaType::Bool:
            return false;
        case JavaType::Void:
            break;
    }
    return std::monostate();
}

}  // namespace

RecordingJavaBridge& RecordingJavaBridge::headless()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static RecordingJavaBridge* const bridge = new RecordingJavaBridge();
    return *bridge;
}

std::optional<JavaValue> RecordingJavaBridge::callStatic(const std::string& classPath, const std::string& method,
                                                         const std::string& signature, const std::vector<JavaArg>& args)
{
    return call(true, classPath, method, signature, args);
}

std::optional<JavaValue> RecordingJavaBridge::callInstance(const std::string& classPath, const std::string& method,
                                                           const std::string& signature,
                                                           const std::vector<JavaArg>& args)
{
    return call(false, classPath, method, signature, args);
}

std::optional<JavaValue> RecordingJavaBridge::call(bool isStatic, const std::string& classPath,
                                                   const std::string& method, const std::string& signature,
                                                   const std::vector<JavaArg>& args)
{
    JavaCall record;
    record.frame = Clock::shared().frameIndex();
    record.isStatic = isStatic;
    record.classPath = classPath;
    record.method = method;
    record.signature = signature;
    record.args = args;
    std::optional<JavaSignature> parsed = JavaSignature::parse(signature);
    record.argsFit = parsed && parsed->accepts(args);
    // The key leaves out the signature and the static flag, so overloads, and static and instance
    // calls of one name, share a script.
    Name name{classPath, method};
    auto answer = answers_.find(name);
    // A name scripted missing is not found; a scripted answer is found even in missing mode; the
    // mode decides only for the remaining names.
    record.found = missing_.count(name) == 0 && (answer != answers_.end() || !missingMode_);
    // Growing calls_ can move its elements, so a reference to an earlier record must not be kept
    // across calls.
    calls_.push_back(std::move(record));
    if (!calls_.back().argsFit) {
        log("java: %s.%s%s called with arguments that do not fit its signature", classPath.c_str(), method.c_str(),
            signature.c_str());
        return std::nullopt;
    }
    // Tested after argsFit, so a call that fails both ways is logged as a misfit.
    if (!calls_.back().found) return std::nullopt;
    // The scripted value is returned as it was given, without comparing its kind with the
    // signature's result.
    if (answer != answers_.end()) return answer->second;
    // parsed holds a value here, because argsFit is true only when parsing succeeded.
    return emptyOf(parsed->result);
}

void RecordingJavaBridge::script(const std::string& classPath, const std::string& method, JavaValue value)
{
    // Together with scriptMissing this keeps a name in at most one table, so the latest scripting
    // wins.
    missing_.erase({classPath, method});
    answers_[{classPath, method}] = std::move(value);
}

void RecordingJavaBridge::scriptMissing(const std::string& classPath, const std::string& method)
{
    answers_.erase({classPath, method});
    missing_.insert({classPath, method});
}

std::size_t RecordingJavaBridge::count(const std::string& method) const
{
    // Compares the method name alone and includes calls that were refused or not found.
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const JavaCall& c) { return c.method == method; }));
}

void RecordingJavaBridge::reset()
{
    answers_.clear();
    missing_.clear();
    missingMode_ = false;
    calls_.clear();
}

}  // namespace eng
