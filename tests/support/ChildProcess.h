#pragma once
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace eng::test {

/// One run of a program of the build: its standard output on a pipe that
/// the test reads, its standard error in a file. Waits are bounded in real
/// time. Plain value; a program still running when it goes is killed and
/// reaped.
class ChildProcess {
public:
    using Millis = std::chrono::milliseconds;

    ChildProcess(const std::string& program, std::vector<std::string> args, const std::string& errorFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number) const;

    /// The next line of its output, within `bound`.
    std::optional<std::string> line(Millis bound = Millis(20000));
    /// Its exit status once it has ended within `bound` (128 + the signal
    /// when a signal ended it); its output is read meanwhile, so that a
    /// full pipe never holds it up.
    std::optional<int> exitStatus(Millis bound = Millis(20000));
    /// Everything it printed, once it has ended.
    std::string output();

private:
    bool readSome(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::size_t consumed_ = 0;
    std::optional<int> status_;
};

}  // namespace eng::test
