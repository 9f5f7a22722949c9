#pragma once
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace eng {
struct LogLine;
}

namespace tkclient {

/// The client's readable trace: one line per event on one stream, stamped
/// with the client's own (virtual) time since the trace began, the kind of
/// event in the second column:
///
///   [    2.417] send   2 (62 bytes)
///   [    2.433] recv   2 (40 bytes)
///
/// Bodies show only their size, or with `hex` their bytes with every
/// secret hidden (see Redactor). Log lines may come from any thread: they
/// wait in a queue until the main thread prints them. Owned by the runner.
class Trace {
public:
    Trace(std::FILE* out, bool hex);
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// One line of `kind` (at most six letters).  // main thread
    void line(const char* kind, const std::string& text);
    /// A request written to the game server, an answer or push received.  // main thread
    void request(short cmd, const std::string& body);
    void answer(short cmd, const std::string& body);

    /// Keeps an engine log line for the next flushLog().  // any thread
    void queueLog(const eng::LogLine& line);
    /// Prints the queued log lines, secrets hidden.  // main thread
    void flushLog();

    /// `text` with every byte that is not part of valid UTF-8, and every
    /// control character, written as \xNN.
    static std::string printable(const std::string& text);

    /// The values the trace never shows: what the secret store holds now.  // main thread
    static std::vector<std::string> secretValues();

private:
    void body(const char* kind, short cmd, bool request, const std::string& bytes);

    std::FILE* out_;
    bool hex_;
    std::int64_t originMicros_;
    std::mutex logMutex_;
    std::vector<std::string> queuedLog_;  // under logMutex_
};

}  // namespace tkclient
