// The option that delays the world boss's window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

// Columns: name, the arguments, the delay taken (nothing: the default
// window), a part of the error message (null: the line runs).
struct BossLine {
    const char* name;
    std::vector<std::string> args;
    // Holds no value in the error rows too, but there it is not compared. In rows that run, an
    // empty value means that the option was absent, which differs from a delay of 0.
    std::optional<int> opensIn;
    const char* error;
};

class BossLines : public ::testing::TestWithParam<BossLine> {};

TEST_P(BossLines, SetTheWindowsDelayOrSayWhyNot)
{
    const BossLine& row = GetParam();
    CommandLine line(row.args, DevServerConfig());
    if (row.error == nullptr) {
        // A fatal check, so the config of a refused line is not compared and the parser's own
        // message is printed instead.
        ASSERT_EQ(line.outcome(), CommandLine::Outcome::Run) << line.error();
        EXPECT_EQ(line.config().bossOpensIn, row.opensIn);
    } else {
        EXPECT_EQ(line.outcome(), CommandLine::Outcome::Error);
        // Only a fragment has to match, so the rest of the message can be reworded without
        // touching the rows.
        EXPECT_NE(line.error().find(row.error), std::string::npos) << line.error();
    }
}

// The accepted range is tested on both sides of its upper end: 604800 seconds, 7 * 24 * 3600, runs
// and one second more is refused.
INSTANTIATE_TEST_SUITE_P(
    Options, BossLines,
    ::testing::Values(BossLine{"absent", {}, std::nullopt, nullptr},
                      BossLine{"given", {"--boss-opens-in", "90"}, 90, nullptr},
                      BossLine{"atOnceAfterAnEqualsSign", {"--boss-opens-in=0"}, 0, nullptr},
                      BossLine{"aWeek", {"--boss-opens-in", "604800"}, 604800, nullptr},
                      BossLine{"overAWeek", {"--boss-opens-in", "604801"}, std::nullopt, "from 0 to 604800"},
                      BossLine{"negative", {"--boss-opens-in", "-5"}, std::nullopt, "not -5"},
                      BossLine{"notANumber", {"--boss-opens-in", "soon"}, std::nullopt, "not soon"},
                      BossLine{"missing", {"--boss-opens-in"}, std::nullopt, "needs a value"}),
    eng::test::RowName());

TEST(BossCommandLine, TheHelpNamesTheOption)
{
    EXPECT_NE(CommandLine::helpText(DevServerConfig()).find("--boss-opens-in S"), std::string::npos);
}

}  // namespace
}  // namespace devserver::test
