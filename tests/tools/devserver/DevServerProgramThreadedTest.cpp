// The devserver program as a runner uses it: started as a child process,
// its ready line read for the ports, stopped with a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "RawClient.h"
#include "ServiceFixture.h"
#include "engine/files/FileSystem.h"
#include "engine/http/Transfer.h"
#include "support/TempDir.h"
#include "support/game/Body.h"

#ifndef TK_TOOL_BINARY
#error "TK_TOOL_BINARY must name the devserver program"
#endif

extern char** environ;

namespace devserver::test {
namespace {

using Millis = std::chrono::milliseconds;

/// One run of the program with its standard output on a pipe and its
/// standard error in a file. Plain value; a program still running when it
/// goes is killed and reaped.
class Program {
public:
    Program(std::vector<std::string> args, const std::string& errorFile)
    {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        args.insert(args.begin(), TK_TOOL_BINARY);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, TK_TOOL_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~Program()
    {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            int ignored = 0;
            ::waitpid(pid_, &ignored, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    bool started() const { return pid_ > 0; }
    void signal(int number) const { ::kill(pid_, number); }

    /// The next line of its output, within `bound`.
    std::optional<std::string> line(Millis bound = Millis(20000))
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
    /// Its exit status once it has ended within `bound`.
    std::optional<int> exitStatus(Millis bound = Millis(20000))
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!status_ && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else {
                std::this_thread::sleep_for(Millis(5));
            }
        }
        return status_;
    }
    /// Everything it printed, once it has ended.
    std::string output()
    {
        while (readSome(std::chrono::steady_clock::now() + Millis(2000))) {
        }
        return output_;
    }

private:
    bool readSome(std::chrono::steady_clock::time_point deadline)
    {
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

    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::size_t consumed_ = 0;
    std::optional<int> status_;
};

TEST(Program, ReadyLineGivesThePortsAndATermSignalStopsItCleanly)
{
    eng::test::TempDir dir;
    Program program({"--state", dir.file("state.json"), "--data", TK_DEVSERVER_RESOURCES}, dir.file("stderr"));
    ASSERT_TRUE(program.started());
    std::optional<std::string> ready = program.line();
    ASSERT_TRUE(ready);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(*ready, match,
                                 std::regex("devserver ready game=127\\.0\\.0\\.1:([0-9]+) "
                                            "http=http://127\\.0\\.0\\.1:([0-9]+)/")))
        << *ready;
    const int gamePort = std::stoi(match[1]);
    const std::string http = "http://127.0.0.1:" + match[2].str() + "/";

    RawClient client(gamePort);
    ASSERT_TRUE(client.sendFrame(2, deviceLogin("02:00:00:00:00:0d")));
    ASSERT_TRUE(client.readUntil(2));
    ASSERT_TRUE(client.sendFrame(30, eng::test::Body().str("u1").u8(1).str("Ma Chao").u8(1)));
    ASSERT_TRUE(client.readUntil(30));
    eng::Transfer transfer;
    transfer.setUrl(http + "ip_zv_1.html");
    transfer.setConnectTimeout(5);
    ASSERT_TRUE(transfer.perform().ok());
    EXPECT_EQ(transfer.body(), "1\n1 DevServer 127.0.0.1 " + std::to_string(gamePort) + " 1\n");

    program.signal(SIGTERM);
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_NE(program.output().find("devserver stopped"), std::string::npos);
    EXPECT_TRUE(client.waitClosed());
    std::optional<std::string> state = eng::fs::readFile(dir.file("state.json"));
    ASSERT_TRUE(state);
    EXPECT_NE(state->find("\"Ma Chao\""), std::string::npos);
}

TEST(Program, InterruptStopsItToo)
{
    eng::test::TempDir dir;
    Program program({"--state", dir.file("state.json"), "--game-port", "0", "--http-port", "0"}, dir.file("stderr"));
    ASSERT_TRUE(program.line());
    program.signal(SIGINT);
    EXPECT_EQ(program.exitStatus(), 0);
}

// Columns: name, the arguments, the exit status, a part of its standard
// output, a part of its standard error.
struct Run {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* printed;
    const char* error;
};

class Runs : public ::testing::TestWithParam<Run> {};

TEST_P(Runs, EndWithTheirStatus)
{
    eng::test::TempDir dir;
    dir.write("bad.json", "{ not json");
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args) {
        args.push_back(a == "BAD" ? dir.file("bad.json") : a == "STATE" ? dir.file("state.json") : a);
    }
    Program program(args, dir.file("stderr"));
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.exitStatus(), GetParam().status);
    EXPECT_NE(program.output().find(GetParam().printed), std::string::npos);
    const std::string errors = eng::fs::readFile(dir.file("stderr")).value_or("");
    EXPECT_NE(errors.find(GetParam().error), std::string::npos) << errors;
    EXPECT_EQ(eng::fs::readFile(dir.file("bad.json")), std::string("{ not json"));
}

INSTANTIATE_TEST_SUITE_P(
    Program, Runs,
    ::testing::Values(
        Run{"help", {"--help"}, 0, "not the real game server", ""},
        Run{"unknownOption", {"--verbose"}, 2, "", "unknown option --verbose"},
        Run{"unreadableStateFile", {"--state", "BAD"}, 1, "", "is not usable"},
        Run{"notAnAddress", {"--state", "STATE", "--bind", "not-an-address"}, 1, "", "not an IPv4 address"},
        Run{"noGameTables", {"--state", "STATE", "--data", "STATE"}, 1, "", "cannot read the table"}),
    [](const ::testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace devserver::test
