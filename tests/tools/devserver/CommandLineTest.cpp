// The program's options.
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

// Builds a CommandLine from an argument list and a set of default settings, then checks what it
// decided: run, show help, or fail with a message. The two paths set here differ from those the
// tests pass, so a check can tell a default left alone from an option taken. Single tests cover
// the defaults, the general options and the help; two tables cover the veteran, fight and progress
// options and the arguments that are refused.
DevServerConfig defaults()
{
    DevServerConfig config;
    config.resourcesDir = "/res";
    config.statePath = "/state.json";
    return config;
}

// Port 0 is the usual way to ask the system for a free port. A fight level of 0 means that no
// fight was asked for, which is why the option itself refuses 0 in the table of bad lines.
TEST(CommandLine, NoOptionsRunOnLoopbackWithFreePortsAndTheDefaults)
{
    CommandLine line({}, defaults());
    ASSERT_EQ(line.outcome(), CommandLine::Outcome::Run);
    EXPECT_EQ(line.config().bindAddress, "127.0.0.1");
    EXPECT_EQ(line.config().gamePort, 0);
    EXPECT_EQ(line.config().httpPort, 0);
    EXPECT_EQ(line.config().resourcesDir, "/res");
    EXPECT_EQ(line.config().statePath, "/state.json");
    EXPECT_EQ(line.config().patchDir, "");
    EXPECT_EQ(line.config().idleTimeoutSeconds, 300);
    EXPECT_FALSE(line.config().autoEnd);
    EXPECT_FALSE(line.config().veteran);
    EXPECT_EQ(line.config().fightOnEntryLevel, 0);
}

TEST(CommandLine, EveryOptionIsTaken)
{
    // Each value differs from its default, so an option that was dropped would show. An idle
    // timeout of 0 is a legal value, not a missing one, and --auto-end stands alone without a
    // value. The veteran, fight and progress options have their own table below.
    CommandLine line({"--bind", "0.0.0.0", "--game-port", "18888", "--http-port", "8080", "--data", "/d", "--patch",
                      "/p", "--state", "/s.json", "--idle-timeout", "0", "--auto-end"},
                     defaults());
    ASSERT_EQ(line.outcome(), CommandLine::Outcome::Run);
    EXPECT_EQ(line.config().bindAddress, "0.0.0.0");
    EXPECT_EQ(line.config().gamePort, 18888);
    EXPECT_EQ(line.config().httpPort, 8080);
    EXPECT_EQ(line.config().resourcesDir, "/d");
    EXPECT_EQ(line.config().patchDir, "/p");
    EXPECT_EQ(line.config().statePath, "/s.json");
    EXPECT_EQ(line.config().idleTimeoutSeconds, 0);
    EXPECT_TRUE(line.config().autoEnd);
}

TEST(CommandLine, AValueMayFollowAnEqualsSignAndARepeatedOptionKeepsTheLast)
{
    // Both spellings are mixed in one line: the part after the equals sign is the value, while
    // --bind takes the next argument. The second --bind replaces the first without an error.
    CommandLine line({"--game-port=18888", "--bind", "10.0.0.1", "--bind", "0.0.0.0"}, defaults());
    ASSERT_EQ(line.outcome(), CommandLine::Outcome::Run) << line.error();
    EXPECT_EQ(line.config().gamePort, 18888);
    EXPECT_EQ(line.config().bindAddress, "0.0.0.0");
}

TEST(CommandLine, HelpSaysWhatTheServerIsNot)
{
    // Help is the outcome even after another valid option, so its place on the line does not
    // matter here.
    EXPECT_EQ(CommandLine({"--state", "/x", "--help"}, defaults()).outcome(), CommandLine::Outcome::Help);
    const std::string help = CommandLine::helpText(defaults());
    EXPECT_NE(help.find("not the real game server"), std::string::npos);
    EXPECT_NE(help.find("devserver ready game="), std::string::npos);
}

// Columns: name, the arguments, whether new roles are veterans, the level
// of the fight on entry, the campaign level new roles start at.
struct FightLine {
    const char* name;
    std::vector<std::string> args;
    bool veteran;
    int level;
    // Rows that leave this out expect 0, the value when --progress is not given.
    int progress = 0;
};

class FightLines : public ::testing::TestWithParam<FightLine> {};

TEST_P(FightLines, SetTheVeteranRolesAndTheFightOnEntry)
{
    CommandLine line(GetParam().args, defaults());
    ASSERT_EQ(line.outcome(), CommandLine::Outcome::Run) << line.error();
    EXPECT_EQ(line.config().veteran, GetParam().veteran);
    EXPECT_EQ(line.config().fightOnEntryLevel, GetParam().level);
    EXPECT_EQ(line.config().progressLevel, GetParam().progress);
}

// The level is read as decimal: 0101 gives 101, where an octal reading would give 65. The largest
// level accepted has nine digits, and one more is refused in the table of bad lines. The row with
// all three options uses 301 and 302, so levels stored in each other's field would fail.
INSTANTIATE_TEST_SUITE_P(
    Options, FightLines,
    ::testing::Values(
        FightLine{"veteranAlone", {"--veteran"}, true, 0},
        FightLine{"fightAlone", {"--fight-on-entry", "101"}, false, 101},
        FightLine{"both", {"--veteran", "--fight-on-entry", "101"}, true, 101},
        FightLine{"afterAnEqualsSign", {"--fight-on-entry=204"}, false, 204},
        FightLine{"repeatedKeepsTheLast", {"--fight-on-entry", "101", "--fight-on-entry", "102"}, false, 102},
        FightLine{"leadingZero", {"--fight-on-entry", "0101"}, false, 101},
        FightLine{"largest", {"--fight-on-entry", "999999999"}, false, 999999999},
        FightLine{"progressAlone", {"--progress", "201"}, false, 0, 201},
        FightLine{"progressAfterAnEqualsSign", {"--progress=301"}, false, 0, 301},
        FightLine{"progressWithTheVeteranAndAFight",
                  {"--veteran", "--progress", "301", "--fight-on-entry", "302"},
                  true,
                  302,
                  301},
        FightLine{"progressRepeatedKeepsTheLast", {"--progress", "201", "--progress", "102"}, false, 0, 102}),
    eng::test::RowName());

// Columns: name, the arguments, a part of the error message.
struct BadLine {
    const char* name;
    std::vector<std::string> args;
    const char* error;
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreErrorsThatSayWhy)
{
    CommandLine line(GetParam().args, defaults());
    EXPECT_EQ(line.outcome(), CommandLine::Outcome::Error);
    // Only a part of the message is compared, so its wording may change around that part; the
    // whole message is printed on failure.
    EXPECT_NE(line.error().find(GetParam().error), std::string::npos) << line.error();
}

// Several rows sit one step past a limit: 65536 for a port, 86401 for the idle timeout, 1000000000
// for a level. A value starting with a dash, such as -1, is still taken as the option's value and
// fails on its range, not as an unknown option. A number must be good to its end: 80a is refused
// rather than read as 80. An empty value counts as a missing one.
INSTANTIATE_TEST_SUITE_P(
    Options, BadLines,
    ::testing::Values(BadLine{"unknownOption", {"--port", "1"}, "unknown option --port"},
                      BadLine{"missingValue", {"--state"}, "--state needs a value"},
                      BadLine{"strayWord", {"--bind", "0.0.0.0", "serve"}, "unknown option serve"},
                      BadLine{"emptyValue", {"--data", ""}, "--data needs a value"},
                      BadLine{"portTooHigh", {"--game-port", "65536"}, "from 0 to 65535"},
                      BadLine{"portNotANumber", {"--http-port", "80a"}, "not 80a"},
                      BadLine{"negativePort", {"--game-port", "-1"}, "from 0 to 65535"},
                      BadLine{"idleTimeoutTooLong", {"--idle-timeout", "86401"}, "whole seconds"},
                      BadLine{"fightLevelZero", {"--fight-on-entry", "0"}, "from 1 to"},
                      BadLine{"fightLevelNegative", {"--fight-on-entry", "-101"}, "not -101"},
                      BadLine{"fightLevelNotANumber", {"--fight-on-entry", "first"}, "not first"},
                      BadLine{"fightLevelFraction", {"--fight-on-entry", "10.1"}, "not 10.1"},
                      BadLine{"fightLevelTooLong", {"--fight-on-entry", "1000000000"}, "campaign level id"},
                      BadLine{"fightLevelMissing", {"--fight-on-entry"}, "needs a value"},
                      BadLine{
                          "progressLevelZero", {"--progress", "0"}, "--progress takes a campaign level id from 1 to"},
                      BadLine{"progressNotANumber", {"--progress", "second"}, "not second"},
                      BadLine{"progressFraction", {"--progress", "20.1"}, "not 20.1"},
                      BadLine{"progressMissing", {"--progress"}, "needs a value"}),
    eng::test::RowName());

}  // namespace
}  // namespace devserver::test
