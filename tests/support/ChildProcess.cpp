/*
 * Starts another program with posix_spawn and collects what it prints through a pipe. All reading
 * goes through readSome(), which appends to one buffer; line() moves a position through that
 * buffer, while output() returns it whole, lines already taken included. The exit status is kept
 * once the child has been reaped, and from then on its pid is neither signalled nor waited for
 * again.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace eng::test {

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> args, const std::string& errorFile)
{
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child, except for the copy that dup2 puts on
    // its standard output. The parent closes its own write end after the spawn, since the pipe
    // would otherwise never report end of file.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change between here and the
    // spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    out_ = out[0];
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0 && !status_) {
        ::kill(pid_, SIGKILL);
        int ignored = 0;
        ::waitpid(pid_, &ignored, 0);
    }
    if (out_ >= 0) ::close(out_);
}

void ChildProcess::signal(int number) const
{
    if (pid_ > 0 && !status_) ::kill(pid_, number);
}

std::optional<std::string> ChildProcess::line(Millis bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        const std::size_t end = output_.find('\n', consumed_);
        if (end != std::string::npos) {
            std::string text = output_.substr(consumed_, end - consumed_);
            consumed_ = end + 1;
            return text;
        }
        if (!readSome(deadline)) return std::nullopt;
    }
}

std::optional<int> ChildProcess::exitStatus(Millis bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (pid_ > 0 && !status_ && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // A child ended by SIGKILL (9) gives 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        } else {
            (void)readSome(std::min(deadline, std::chrono::steady_clock::now() + Millis(5)));
        }
    }
    return status_;
}

std::string ChildProcess::output()
{
    // Each read gets a fresh two seconds, so this ends at end of file or after two seconds of
    // silence.
    while (readSome(std::chrono::steady_clock::now() + Millis(2000))) {
    }
    return output_;
}

bool ChildProcess::readSome(std::chrono::steady_clock::time_point deadline)
{
    // Whole milliseconds only: with less than one left, the deadline counts as passed.
    auto left = std::chrono::duration_cast<Millis>(deadline - std::chrono::steady_clock::now()).count();
    if (out_ < 0 || left <= 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::read(out_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

}  // namespace eng::test
