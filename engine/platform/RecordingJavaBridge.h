#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace eng {

/// One call that reached the Java side.
struct JavaCall {
    unsigned long long frame = 0;  ///< eng::Clock frame index
    bool isStatic = false;
    std::string classPath;
    std::string method;
    std::string signature;
    std::vector<JavaArg> args;
    /// False when the arguments did not fit the signature (a caller bug:
    /// real JNI would misbehave); such a call returns nullopt.
    bool argsFit = true;
    /// False when the method counted as missing.
    bool found = true;
};

/// The headless Java side: records every call in order and answers from a
/// script. An unscripted method answers the empty value of its result
/// type ("" , 0, false, or nothing for void); a method scripted missing, or
/// any unscripted one in missing mode (no Java side at all), answers
/// nullopt like a method that JNI cannot find. Main thread only.
class RecordingJavaBridge : public JavaBridge {
public:
    /// The instance JavaBridge::shared() uses when nothing is installed.
    static RecordingJavaBridge& headless();

    std::optional<JavaValue> callStatic(const std::string& classPath, const std::string& method,
                                        const std::string& signature, const std::vector<JavaArg>& args) override;
    std::optional<JavaValue> callInstance(const std::string& classPath, const std::string& method,
                                          const std::string& signature, const std::vector<JavaArg>& args) override;

    /// `classPath.method` answers `value` from now on.
    void script(const std::string& classPath, const std::string& method, JavaValue value);
    /// `classPath.method` is missing from now on.
    void scriptMissing(const std::string& classPath, const std::string& method);
    /// Unscripted methods count as missing while on.
    void setMissingMode(bool on) { missingMode_ = on; }

    const std::vector<JavaCall>& calls() const { return calls_; }
    /// Calls of `method` (any class) so far.
    std::size_t count(const std::string& method) const;
    void clearCalls() { calls_.clear(); }
    /// No script, no missing mode, no record.
    void reset();

private:
    std::optional<JavaValue> call(bool isStatic, const std::string& classPath, const std::string& method,
                                  const std::string& signature, const std::vector<JavaArg>& args);

    using Name = std::pair<std::string, std::string>;
    std::map<Name, JavaValue> answers_;
    std::set<Name> missing_;
    bool missingMode_ = false;
    std::vector<JavaCall> calls_;
};

}  // namespace eng
