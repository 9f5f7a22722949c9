// The client program's options.
#include <gtest/gtest.h>

#include "ClientCommandLine.h"
#include "support/TableTest.h"

namespace tkclient {
namespace {

// Folders that differ from those given as options below, so a test can tell a default that was
// kept from an option that was taken.
ClientConfig defaults()
{
    ClientConfig config;
    config.resourcesDir = "/res";
    config.dataDir = "/data";
    config.homeDir = "/build/tkclient/home";
    return config;
}

TEST(ClientCommandLine, NoOptionsRunTheClientOnTheWallClockWithTheDefaults)
{
    ClientCommandLine line({}, defaults());
    ASSERT_EQ(line.outcome(), ClientCommandLine::Outcome::Run);
    const ClientConfig& c = line.config();
    EXPECT_FALSE(c.bot);
    EXPECT_FALSE(c.stepped);
    EXPECT_EQ(c.homeDir, "/build/tkclient/home");
    EXPECT_EQ(c.updateHost, "");
    EXPECT_EQ(c.deviceId, "");
    // One cycle without logout belongs together: asking for more cycles switches the logout on, as
    // the next test shows.
    EXPECT_EQ(c.cycles, 1);
    EXPECT_FALSE(c.logout);
    EXPECT_EQ(c.goal, ClientConfig::Goal::Hub);
    EXPECT_FALSE(c.autoBattle);
    EXPECT_EQ(c.timeoutSeconds, 120);
}

TEST(ClientCommandLine, EveryOptionIsTaken)
{
    // The arguments come without the program's name. Flags and options with values are mixed on
    // purpose, so a flag that swallowed its neighbour would upset the values after it.
    ClientCommandLine line({"--bot",
                            "--stepped",
                            "--pause",
                            "2.5",
                            "--cycles",
                            "3",
                            "--hex",
                            "--log",
                            "--timeout",
                            "30",
                            "--virtual-timeout",
                            "0",
                            "--update-host",
                            "http://127.0.0.1:8080/",
                            "--server-list",
                            "https://lists.example.org/servers.html",
                            "--patch-version",
                            "http://p.example.org/v",
                            "--patch-package",
                            "http://p.example.org/p.zip",
                            "--home",
                            "/h",
                            "--resources",
                            "/r",
                            "--data",
                            "/d",
                            "--device",
                            "02:aa:bb:cc:dd:ee",
                            "--goal",
                            "battle",
                            "--auto-battle"},
                           defaults());
    ASSERT_EQ(line.outcome(), ClientCommandLine::Outcome::Run) << line.error();
    const ClientConfig& c = line.config();
    EXPECT_TRUE(c.bot);
    EXPECT_TRUE(c.stepped);
    // 2.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(c.pauseSeconds, 2.5);
    EXPECT_EQ(c.cycles, 3);
    // More than one cycle logs out after each.
    EXPECT_TRUE(c.logout);
    EXPECT_TRUE(c.hex);
    EXPECT_TRUE(c.log);
    EXPECT_EQ(c.timeoutSeconds, 30);
    // Zero is a valid value here, while --cycles refuses it.
    EXPECT_EQ(c.virtualTimeoutSeconds, 0);
    EXPECT_EQ(c.updateHost, "http://127.0.0.1:8080/");
    EXPECT_EQ(c.serverListUrl, "https://lists.example.org/servers.html");
    EXPECT_EQ(c.patchVersionUrl, "http://p.example.org/v");
    EXPECT_EQ(c.patchPackageUrl, "http://p.example.org/p.zip");
    EXPECT_EQ(c.homeDir, "/h");
    EXPECT_EQ(c.resourcesDir, "/r");
    EXPECT_EQ(c.dataDir, "/d");
    EXPECT_EQ(c.deviceId, "02:aa:bb:cc:dd:ee");
    EXPECT_EQ(c.goal, ClientConfig::Goal::Battle);
    EXPECT_TRUE(c.autoBattle);
}

TEST(ClientCommandLine, HelpNamesTheDefaultFolders)
{
    // Help is the outcome even when other options stand beside it.
    EXPECT_EQ(ClientCommandLine({"--bot", "--help"}, defaults()).outcome(), ClientCommandLine::Outcome::Help);
    const std::string help = ClientCommandLine::helpText(defaults());
    // The text is built from the defaults passed in, so it shows the folder of this configuration
    // and not a fixed one.
    EXPECT_NE(help.find("/build/tkclient/home"), std::string::npos);
    EXPECT_NE(help.find("--update-host URL"), std::string::npos);
}

// Columns: name, the arguments, a part of the error message.
struct BadLine {
    const char* name;
    std::vector<std::string> args;
    // Only a part of the message, so the wording around it may change without breaking the row.
    const char* error;
};

// Each row becomes a test of its own, named after its first column.
class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, AreRefusedWithAReason)
{
    ClientCommandLine line(GetParam().args, defaults());
    EXPECT_EQ(line.outcome(), ClientCommandLine::Outcome::Error);
    // Prints the whole message on a mismatch, since the search alone would show only a position.
    EXPECT_NE(line.error().find(GetParam().error), std::string::npos) << line.error();
}

// An empty value counts as missing, and "-1" after --pause is read as its value, not as another
// option. The rows with --cycles 1 and --goal hub give the default values and are still refused
// without --bot, so the check must look at whether the option was given, not at whether the
// configuration changed.
INSTANTIATE_TEST_SUITE_P(
    ClientCommandLine, BadLines,
    ::testing::Values(
        BadLine{"unknownOption", {"--fast"}, "unknown option --fast"},
        BadLine{"missingValue", {"--bot", "--pause"}, "--pause needs a value"},
        BadLine{"emptyValue", {"--home", ""}, "--home needs a value"},
        BadLine{"negativePause", {"--bot", "--pause", "-1"}, "--pause takes seconds"},
        BadLine{"pauseOfAWeek", {"--bot", "--pause", "604800"}, "--pause takes seconds"},
        BadLine{"timeoutNotANumber", {"--timeout", "soon"}, "--timeout takes seconds"},
        BadLine{"zeroCycles", {"--bot", "--cycles", "0"}, "--cycles takes a whole number"},
        BadLine{"fractionOfACycle", {"--bot", "--cycles", "1.5"}, "--cycles takes a whole number"},
        BadLine{"notAWebAddress", {"--update-host", "ftp://host/"}, "http:// or https://"},
        BadLine{"schemeWithoutHost", {"--server-list", "http://"}, "http:// or https://"},
        BadLine{"spaceInAddress", {"--patch-package", "http://h/a b.zip"}, "http:// or https://"},
        BadLine{"deviceWithSpace", {"--device", "my phone"}, "--device takes"},
        BadLine{"logoutWithoutBot", {"--logout"}, "add --bot"},
        BadLine{"cyclesWithoutBot", {"--cycles", "1"}, "add --bot"},
        BadLine{"pauseWithoutBot", {"--pause", "1"}, "add --bot"},
        BadLine{"unknownGoal",
                {"--bot", "--goal", "fight"},
                "--goal takes hub, battle, level, chapter, cards, tech, dungeon, home, friends, guild, "
                "pk, side, visit, evolve, tour, boss, tutorial, skill, equip, tower, arena, gold, draw, nanban or "
                "tournament, not fight"},
        BadLine{"goalWithoutBot", {"--goal", "hub"}, "add --bot"},
        BadLine{"automaticPlayWithoutBot", {"--auto-battle"}, "add --bot"}),
    eng::test::RowName());

}  // namespace
}  // namespace tkclient
