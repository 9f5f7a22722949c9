// The answers the server still owes hold the stepped clock back, for a
// while: a request answered, or sent too long ago, no longer does.
#include <gtest/gtest.h>

#include "OwedAnswers.h"

namespace {

using tkclient::OwedAnswers;
using Clock = OwedAnswers::Clock;
using std::chrono::seconds;

TEST(OwedAnswers, ARequestIsOwedUntilAFrameOfItsCommandOrTheWindowEnds)
{
    const Clock::time_point start{};
    OwedAnswers owed;
    EXPECT_FALSE(owed.owed(start, seconds(10)));
    owed.sent(0, start);  // the heartbeat: never answered, never owed
    EXPECT_FALSE(owed.owed(start, seconds(10)));

    owed.sent(122, start);
    owed.sent(122, start + seconds(5));
    owed.received(500);  // another command's frame answers nothing
    EXPECT_TRUE(owed.owed(start + seconds(1), seconds(10)));
    owed.received(122);  // the older of the two
    EXPECT_TRUE(owed.owed(start + seconds(12), seconds(10)));
    EXPECT_FALSE(owed.owed(start + seconds(15), seconds(10)));  // the younger one's window ended
    owed.received(122);
    EXPECT_FALSE(owed.owed(start + seconds(6), seconds(10)));
}

}  // namespace
