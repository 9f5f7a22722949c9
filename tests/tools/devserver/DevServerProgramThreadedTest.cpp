// The devserver program as a runner uses it: started as a child process,
// its ready line read for the ports, stopped with a signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "RawClient.h"
#include "ServiceFixture.h"
#include "engine/files/FileSystem.h"
#include "engine/http/Transfer.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/game/Body.h"

#ifndef TK_TOOL_BINARY
#error "TK_TOOL_BINARY must name the devserver program"
#endif

namespace devserver::test {
namespace {

/// A run of the devserver program.
class Program : public eng::test::ChildProcess {
public:
    // Hands the program's path and arguments to ChildProcess. The error file receives the
    // program's standard error, which Runs reads back after the exit.
    Program(std::vector<std::string> args, const std::string& errorFile)
        : ChildProcess(TK_TOOL_BINARY, std::move(args), errorFile)
    {
    }
};

// Runs a whole session: start, ready line, a role made over the game port, a page over HTTP, then
// SIGTERM with the client still connected. The stop must close that connection and leave the role
// in the state file.
TEST(Program, ReadyLineGivesThePortsAndATermSignalStopsItCleanly)
{
    eng::test::TempDir dir;
    Program program({"--state", dir.file("state.json"), "--data", TK_DEVSERVER_RESOURCES}, dir.file("stderr"));
    ASSERT_TRUE(program.started());
    // No port was passed, so this line is the only source for both. It has to be read before
    // anything can connect.
    std::optional<std::string> ready = program.line();
    ASSERT_TRUE(ready);
    // The match points into the string held by ready, which must therefore stay alive and
    // unchanged while match is used.
    std::smatch match;
    // regex_match needs the whole line to fit, so extra text before or after it fails too. Group 1
    // is the game port and group 2 the HTTP port.
    ASSERT_TRUE(std::regex_match(*ready, match,
                                 std::regex("devserver ready game=127\\.0\\.0\\.1:([0-9]+) "
                                            "http=http://127\\.0\\.0\\.1:([0-9]+)/")))
        << *ready;
    const int gamePort = std::stoi(match[1]);
    const std::string http = "http://127.0.0.1:" + match[2].str() + "/";

    RawClient client(gamePort);
    ASSERT_TRUE(client.sendFrame(2, deviceLogin("02:00:00:00:00:0d")));
    ASSERT_TRUE(client.readUntil(2));
    // Creates a role with a name that can be searched for in the saved state below.
    ASSERT_TRUE(client.sendFrame(30, eng::test::Body().str("u1").u8(1).str("Ma Chao").u8(1)));
    ASSERT_TRUE(client.readUntil(30));
    eng::Transfer transfer;
    transfer.setUrl(http + "ip_zv_1.html");
    transfer.setConnectTimeout(5);
    ASSERT_TRUE(transfer.perform().ok());
    // The page has to name the port the game server really listens on, the same one the ready line
    // gave.
    EXPECT_EQ(transfer.body(), "1\n1 DevServer 127.0.0.1 " + std::to_string(gamePort) + " 1\n");

    program.signal(SIGTERM);
    // Status 0 means the program handled the signal and ended by itself; a process killed by
    // SIGTERM has no normal exit status.
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_NE(program.output().find("devserver stopped"), std::string::npos);
    EXPECT_TRUE(client.waitClosed());
    // Read only after the exit, when the program can no longer be writing the file.
    std::optional<std::string> state = eng::fs::readFile(dir.file("state.json"));
    ASSERT_TRUE(state);
    EXPECT_NE(state->find("\"Ma Chao\""), std::string::npos);
}

TEST(Program, InterruptStopsItToo)
{
    eng::test::TempDir dir;
    Program program({"--state", dir.file("state.json"), "--game-port", "0", "--http-port", "0"}, dir.file("stderr"));
    // Waiting for the ready line matters: a SIGINT sent earlier could arrive before the program
    // handles it and simply kill it.
    ASSERT_TRUE(program.line());
    program.signal(SIGINT);
    EXPECT_EQ(program.exitStatus(), 0);
}

// Columns: name, the arguments, the exit status, a part of its standard
// output, a part of its standard error.
struct Run {
    const char* name;
    // "BAD" and "STATE" are placeholders for files in the test's temporary directory, whose path
    // is not known when the table is built.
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
        // Only an argument that equals a placeholder as a whole is replaced; "--state" and the
        // rest pass through unchanged.
        args.push_back(a == "BAD" ? dir.file("bad.json") : a == "STATE" ? dir.file("state.json") : a);
    }
    Program program(args, dir.file("stderr"));
    ASSERT_TRUE(program.started());
    // Comes before the error file is read, so that the program has finished writing to it.
    EXPECT_EQ(program.exitStatus(), GetParam().status);
    EXPECT_NE(program.output().find(GetParam().printed), std::string::npos);
    const std::string errors = eng::fs::readFile(dir.file("stderr")).value_or("");
    EXPECT_NE(errors.find(GetParam().error), std::string::npos) << errors;
    // A state file that cannot be parsed must be left as it was, not overwritten with a new state.
    // The check runs for every row, though only one passes the file.
    EXPECT_EQ(eng::fs::readFile(dir.file("bad.json")), std::string("{ not json"));
}

// The rows separate two failures. Status 2 is for a command line that cannot be read, such as
// --progress 2a; status 1 is for a readable one whose value cannot be used, such as --progress
// 999. In noGameTables, STATE serves as a data path that the test never creates.
INSTANTIATE_TEST_SUITE_P(
    Program, Runs,
    ::testing::Values(
        Run{"help", {"--help"}, 0, "not the real game server", ""},
        Run{"unknownOption", {"--verbose"}, 2, "", "unknown option --verbose"},
        Run{"unreadableStateFile", {"--state", "BAD"}, 1, "", "is not usable"},
        Run{"notAnAddress", {"--state", "STATE", "--bind", "not-an-address"}, 1, "", "not an IPv4 address"},
        Run{"noGameTables", {"--state", "STATE", "--data", "STATE"}, 1, "", "cannot read the table"},
        Run{"unknownFightLevel", {"--state", "STATE", "--fight-on-entry", "999"}, 1, "", "no fight on level 999"},
        Run{"fightLevelNotANumber", {"--state", "STATE", "--fight-on-entry", "x"}, 2, "", "--fight-on-entry takes"},
        Run{"unknownProgressLevel", {"--state", "STATE", "--progress", "999"}, 1, "", "lead to no level 999"},
        Run{"progressLevelNotANumber", {"--state", "STATE", "--progress", "2a"}, 2, "", "--progress takes"}),
    [](const ::testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace devserver::test
