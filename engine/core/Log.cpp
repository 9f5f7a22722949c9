/*
 * Records formatted log lines in one process-wide store guarded by a mutex. The free functions
 * build a LogLine and pass it to write, which echoes it to stderr if enabled, appends it to the
 * bounded history and then hands it to the sink. Readers get a copy of the history, so searching
 * it does not hold the lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/core/Text.h"

namespace eng {

struct Log::State {
    mutable std::mutex mutex;
    std::deque<LogLine> lines;
    bool echo = true;
    std::function<void(const LogLine&)> sink;
    static constexpr std::size_t kMaxLines = 20000;
};

Log& Log::shared()
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static Log* const log = new Log();
    return *log;
}

Log::State& Log::state() const
{
    // Never destroyed: a scene that ends while the process exits may still use it.
    static State* const s = new State();
    return *s;
}

void Log::write(LogLine line)
{
    State& s = state();
    // The sink is copied under the lock but called after it is released, so it can read the log
    // without deadlocking on the non-recursive mutex, and a slow sink does not block other
    // threads.
    std::function<void(const LogLine&)> sink;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.echo) {
            if (line.tagged) {
                std::fprintf(stderr, "[%s] %s\n", line.tag.c_str(), line.message.c_str());
            } else {
                std::fprintf(stderr, "%s\n", line.message.c_str());
            }
        }
        sink = s.sink;
        s.lines.push_back(line);
        // Each call adds one line, so dropping one is enough to hold the limit.
        if (s.lines.size() > State::kMaxLines) s.lines.pop_front();
    }
    if (sink) sink(line);
}

std::vector<LogLine> Log::lines() const
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void Log::clear()
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

bool Log::contains(const std::string& part) const
{
    for (const LogLine& l : lines()) {
        if (l.message.find(part) != std::string::npos) return true;
    }
    return false;
}

void Log::setEcho(bool echo)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

void Log::setSink(std::function<void(const LogLine&)> sink)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

void log(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    LogLine line;
    line.message = vformat(fmt, args);
    va_end(args);
    Log::shared().write(std::move(line));
}

void logTagged(LogPriority priority, const char* tag, const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    LogLine line;
    line.tagged = true;
    line.priority = priority;
    // Building a std::string from a null pointer is undefined behaviour, so a null tag becomes an
    // empty one.
    line.tag = tag ? tag : "";
    line.message = vformat(fmt, args);
    va_end(args);
    Log::shared().write(std::move(line));
}

}  // namespace eng
