// The run's summary: which requests no frame of their command followed,
// and what the summary's lines count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunSummary.h"
#include "support/TableTest.h"

namespace {

using tkclient::RunSummary;

// One event of a run: a request sent (true) or a frame received (false).
struct Event {
    // Chooses which of the summary's two calls the event becomes, so a case can mix both in the
    // order they happened.
    bool sent;
    short cmd;
};

struct UnansweredCase {
    const char* name;
    std::vector<Event> events;
    std::string unanswered;
};
// GoogleTest finds this by argument lookup and prints a failing case by its name.
void PrintTo(const UnansweredCase& c, std::ostream* os)
{
    *os << c.name;
}

class Unanswered : public ::testing::TestWithParam<UnansweredCase> {};

TEST_P(Unanswered, AreTheRequestsNoFrameOfTheirCommandFollowed)
{
    const UnansweredCase& c = GetParam();
    RunSummary summary;
    for (const Event& e : c.events) {
        if (e.sent) {
            summary.requestSent(e.cmd);
        } else {
            summary.frameReceived(e.cmd);
        }
    }
    EXPECT_EQ(summary.unanswered(), c.unanswered);
}

// One frame settles one earlier request of its command: two of 122 and one frame leave "122 (1)".
// A frame that came first is no credit for a later request. Command 0 is left out, and the rest
// are listed in ascending order, so 12 stands before 530 though it was sent later.
INSTANTIATE_TEST_SUITE_P(
    RunSummary, Unanswered,
    ::testing::Values(UnansweredCase{"answered", {{true, 3}, {false, 3}}, ""},
                      UnansweredCase{"heartbeatNeverCounts", {{true, 0}, {true, 0}}, ""},
                      UnansweredCase{"pushBeforeTheRequestIsNoAnswer", {{false, 530}, {true, 530}}, "530 (1)"},
                      UnansweredCase{"twoSentOneAnswered", {{true, 122}, {true, 122}, {false, 122}}, "122 (1)"},
                      UnansweredCase{
                          "answerUnderAnotherCommand", {{true, 530}, {false, 500}, {true, 12}}, "12 (1), 530 (1)"}),
    eng::test::RowName());

TEST(RunSummary, LinesCountLayoutClassesAmongTheScreensAndTheAlerts)
{
    RunSummary summary;
    summary.screenShown("HomeLayer");
    summary.screenShown("HomeLayer");
    summary.screenShown("GuideLayer");
    // Not among the known layout classes, so it counts neither as shown nor as a class: three of
    // the four calls count, two of them for the same class.
    summary.screenShown("NotALayoutClass");
    summary.alertShown();
    summary.requestSent(3);
    summary.frameReceived(3);
    summary.frameReceived(9003);
    const std::vector<std::string> lines = summary.lines(true, 12.25, 3.5);
    // Stops the test here on a wrong count, since the checks below index the vector.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "goal reached");
    // 12.25 is exact in binary and rounds half to even, hence 12.2.
    EXPECT_EQ(lines[1], "time: 12.2 s on the client's clock, 3.5 s on the wall clock");
    EXPECT_EQ(lines[2], "screens: 3 shown, 2 of the 248 layout classes");
    EXPECT_EQ(lines[3], "commands: 1 requests of 1 kinds, 2 frames received of 2 kinds");
    EXPECT_EQ(lines[4], "alerts: 1");
    EXPECT_EQ(lines[5], "unanswered: none");
}

}  // namespace
