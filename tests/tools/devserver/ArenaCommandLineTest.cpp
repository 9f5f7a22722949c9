// The option that sets the arena's stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

// Columns: name, the arguments, the stage taken, a part of the error
// message (null: the line runs).
struct ArenaLine {
    const char* name;
    std::vector<std::string> args;
    int stage;
    const char* error;
};

// Needs no service or world: a row's arguments go straight into a CommandLine, and what it made of
// them is checked.
class ArenaLines : public ::testing::TestWithParam<ArenaLine> {};

TEST_P(ArenaLines, SetTheStageOrSayWhyNot)
{
    const ArenaLine& row = GetParam();
    // Starts from the default configuration, so without the option the default stage has to come
    // through: the row with no arguments expects 1.
    CommandLine line(row.args, DevServerConfig());
    if (row.error == nullptr) {
        ASSERT_EQ(line.outcome(), CommandLine::Outcome::Run) << line.error();
        EXPECT_EQ(line.config().arenaStage, row.stage);
    } else {
        // A refused line is judged by a fragment of its message, so the wording around it can
        // change: stage 8 only has to say "from 0 to 7".
        EXPECT_EQ(line.outcome(), CommandLine::Outcome::Error);
        EXPECT_NE(line.error().find(row.error), std::string::npos) << line.error();
    }
}

// The rows cover both spellings, "--arena-stage 3" and "--arena-stage=0", both ends of the range,
// 0 and 7, and the values just outside it, -1 and 8.
INSTANTIATE_TEST_SUITE_P(Options, ArenaLines,
                         ::testing::Values(ArenaLine{"absentIsSignUp", {}, 1, nullptr},
                                           ArenaLine{"teamChanges", {"--arena-stage", "3"}, 3, nullptr},
                                           ArenaLine{"noneYet", {"--arena-stage=0"}, 0, nullptr},
                                           ArenaLine{"last", {"--arena-stage", "7"}, 7, nullptr},
                                           ArenaLine{"pastTheLast", {"--arena-stage", "8"}, 1, "from 0 to 7"},
                                           ArenaLine{"negative", {"--arena-stage", "-1"}, 1, "not -1"},
                                           ArenaLine{"notANumber", {"--arena-stage", "final"}, 1, "not final"},
                                           ArenaLine{"missing", {"--arena-stage"}, 1, "needs a value"}),
                         eng::test::RowName());

TEST(ArenaCommandLine, TheHelpNamesTheOption)
{
    EXPECT_NE(CommandLine::helpText(DevServerConfig()).find("--arena-stage N"), std::string::npos);
}

}  // namespace
}  // namespace devserver::test
