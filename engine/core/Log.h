#pragma once
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace eng {

/// Priorities of the platform-style log.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

/// One recorded log line.
struct LogLine {
    bool tagged = false;  ///< false: the free-form debug log
    LogPriority priority = LogPriority::Debug;
    std::string tag;
    std::string message;
};

/// The engine's two logs: a free-form debug log and a tagged platform-style
/// log. Every line is kept in memory (bounded) for tests and echoed to
/// stderr unless quieted. Thread-safe. Never pass secrets.
class Log {
public:
    static Log& shared();
    void write(LogLine line);
    /// Lines recorded so far (oldest first).
    std::vector<LogLine> lines() const;
    void clear();
    /// True when some recorded line contains `part`.
    bool contains(const std::string& part) const;
    void setEcho(bool echo);
    /// Extra sink (the headless client prints the trace through it).
    void setSink(std::function<void(const LogLine&)> sink);

private:
    Log() = default;
    struct State;
    State& state() const;
};

/// Free-form debug line (printf-style).
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
/// Tagged platform-style line.
void logTagged(LogPriority priority, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

}  // namespace eng

/// The failed-binding line, in the form "%s function:%s line:%d".
#define ENG_LOG_BINDING_FAILURE() \
    ::eng::logTagged(::eng::LogPriority::Error, "ccb", "%s function:%s line:%d", __FILE__, __func__, __LINE__)
