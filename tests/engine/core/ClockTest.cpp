/*
 * Checks that the shared clock advances in whole microseconds without drifting from the frame
 * rate, and that its monotonic time, wall time and frame count move separately. Frames move all
 * three, idling moves time but not the frame count, and a wall clock jump touches only the wall
 * time. The tests step either through the harness or directly through the clock, which are the
 * same shared object underneath.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Clock.h"
#include "support/Harness.h"

namespace {

using eng::Clock;

class ClockTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    Clock& clock = Clock::shared();
};

TEST_F(ClockTest, SixtyFramesAreExactlyOneSecond)
{
    std::vector<std::int64_t> dts;
    for (int i = 0; i < 6; ++i) dts.push_back(clock.beginFrame());
    // A frame lasts 16666.67 microseconds, so frames end at 16666, 33333 and 50000. The rounding
    // error is never carried on, and the pattern repeats every three frames.
    EXPECT_EQ(dts, (std::vector<std::int64_t>{16666, 16667, 16667, 16666, 16667, 16667}));
    for (int i = 6; i < 60; ++i) clock.beginFrame();
    EXPECT_EQ(clock.nowMicros(), 1000000);
    EXPECT_EQ(clock.frameIndex(), 60u);
}

TEST_F(ClockTest, RateChangeTakesEffectFromTheNextFrame)
{
    h.step(10);
    const std::int64_t at = clock.nowMicros();
    clock.setFramesPerSecond(30);
    EXPECT_EQ(clock.nextFrameMicros(), 33333);
    std::vector<std::int64_t> dts;
    for (int i = 0; i < 3; ++i) dts.push_back(clock.beginFrame());
    // The new grid starts at the moment of the change: ends at 33333, 66666 and 100000 after it
    // give these steps.
    EXPECT_EQ(dts, (std::vector<std::int64_t>{33333, 33333, 33334}));
    EXPECT_EQ(clock.nowMicros(), at + 100000);
}

TEST_F(ClockTest, WallClockFollowsFramesAndCanBeSetAndJumped)
{
    h.setWallClock(1000, 5);
    EXPECT_EQ(clock.wallNow().sec, 1000);
    EXPECT_EQ(clock.wallNow().usec, 5);
    h.step();
    EXPECT_EQ(clock.wallNow().micros(), 1000 * 1000000LL + 5 + 16666);
    h.jumpWallClock(-2.5);
    // 1000 s less 2.5 s is 997.5 s; the 5 microseconds and the elapsed frame are kept.
    EXPECT_EQ(clock.wallNow().micros(), 997 * 1000000LL + 500000 + 5 + 16666);
    EXPECT_EQ(clock.nowMicros(), 16666);  // the monotonic clock does not jump
}

TEST_F(ClockTest, IdleTimeMovesTheClocksButNoFrame)
{
    h.step(3);
    const auto wall = clock.wallNow().micros();
    clock.idle(5000000);
    EXPECT_EQ(clock.frameIndex(), 3u);
    EXPECT_EQ(clock.wallNow().micros(), wall + 5000000);
    EXPECT_EQ(clock.beginFrame(), 16666);  // the frame grid restarts from the idle end
}

TEST_F(ClockTest, IdleFramesKeepTheFrameGrid)
{
    h.step(3);
    for (int i = 0; i < 57; ++i) clock.idleFrame();
    EXPECT_EQ(clock.frameIndex(), 3u);
    // 3 real and 57 idle frames fill 60 grid slots, exactly one second.
    EXPECT_EQ(clock.nowMicros(), 1000000);
    EXPECT_EQ(clock.beginFrame(), 16666);
}

TEST_F(ClockTest, LocalCalendarUsesTheInjectedOffset)
{
    // 2026-01-01 00:00:00 UTC, a Thursday.
    const std::time_t t = Clock::kDefaultWallSeconds;
    h.setUtcOffset(8 * 3600);
    std::tm east = clock.localTime(t);
    // tm_year counts from 1900 and tm_yday from 0, so this is the first day of 2026.
    EXPECT_EQ(east.tm_year, 126);
    EXPECT_EQ(east.tm_yday, 0);
    EXPECT_EQ(east.tm_hour, 8);
    EXPECT_EQ(east.tm_wday, 4);
    h.setUtcOffset(-5 * 3600);
    std::tm west = clock.localTime(t);
    // Five hours before midnight UTC is 19:00 on 31 December 2025; month 11 is December, and day
    // 364 is the last of a 365-day year.
    EXPECT_EQ(west.tm_year, 125);
    EXPECT_EQ(west.tm_mon, 11);
    EXPECT_EQ(west.tm_mday, 31);
    EXPECT_EQ(west.tm_yday, 364);
    EXPECT_EQ(west.tm_hour, 19);
    EXPECT_EQ(clock.localNow().tm_hour, 19);
}

}  // namespace
