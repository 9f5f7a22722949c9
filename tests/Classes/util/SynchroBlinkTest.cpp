// Blinking in step with the wall clock: the opacity curve over one period,
// two nodes started apart, periods under a second.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "util/SynchroBlink.h"

namespace {

// Divisible by 2, so a period of two seconds starts exactly here and a row's offset is also its
// place in the cycle.
constexpr std::int64_t kEvenSecond = 1767225600;  // even

// Columns: period, from, to, the wall clock offset from an even second in
// µs, and the opacity.
struct BlinkRow {
    std::string name;
    float period;
    int from;
    int to;
    std::int64_t offsetMicros;
    int opacity;
};

class BlinkCurve : public ::testing::TestWithParam<BlinkRow> {
protected:
    eng::test::Harness h;
};

TEST_P(BlinkCurve, FollowsTheWallClock)
{
    const BlinkRow& row = GetParam();
    // Splits the offset into whole seconds and the remaining microseconds: 1500000 becomes one
    // second and 500000 µs.
    h.setWallClock(kEvenSecond + row.offsetMicros / 1000000, row.offsetMicros % 1000000);
    eng::Node* node = eng::Node::create();
    SynchroBlink* blink = SynchroBlink::create(row.period, row.from, row.to);
    blink->startWithTarget(node);
    // No elapsed time is passed, so the opacity can only come from the wall clock set above.
    blink->update(0);
    EXPECT_EQ(node->opacity(), row.opacity);
}

// The opacity runs from one end to the other in the first half of the period and back in the
// second, with fractions cut off: a quarter in, 255 * 0.5 = 127.5 gives 127, and 10 ms before the
// end 2.55 gives 2. A period of 0.5 counts as one second, so 500 ms is its top and not its start.
INSTANTIATE_TEST_SUITE_P(Moments, BlinkCurve,
                         ::testing::Values(BlinkRow{"start_of_an_even_second", 2, 0, 255, 0, 0},
                                           BlinkRow{"a_quarter_in", 2, 0, 255, 500000, 127},
                                           BlinkRow{"half_way_is_the_top", 2, 0, 255, 1000000, 255},
                                           BlinkRow{"three_quarters", 2, 0, 255, 1500000, 127},
                                           BlinkRow{"just_before_the_end", 2, 0, 255, 1990000, 2},
                                           BlinkRow{"the_next_cycle", 2, 0, 255, 2000000, 0},
                                           BlinkRow{"card_blink_top", 1, 150, 255, 500000, 255},
                                           BlinkRow{"card_blink_start", 1, 150, 255, 0, 150},
                                           BlinkRow{"falling_blink", 2, 255, 0, 1000000, 0},
                                           BlinkRow{"negative_from_starts_at_zero", 2, -100, 50, 0, 0},
                                           BlinkRow{"half_second_period_blinks_per_second", 0.5f, 0, 200, 500000, 200},
                                           BlinkRow{"zero_period_blinks_per_second", 0, 0, 200, 250000, 100}),
                         eng::test::RowName());

TEST(SynchroBlink, NodesStartedApartBlinkAlike)
{
    eng::test::Harness h;
    h.setWallClock(kEvenSecond, 0);
    eng::Node* first = eng::Node::create();
    SynchroBlink* early = SynchroBlink::create(2, 0, 255);
    early->startWithTarget(first);
    // The second node starts half a second into the first one's cycle.
    h.jumpWallClock(0.5);
    eng::Node* second = eng::Node::create();
    SynchroBlink* late = SynchroBlink::create(2, 0, 255);
    late->startWithTarget(second);
    h.jumpWallClock(0.3);
    // The two deltas differ from each other and from the time the clock has moved, so a blink that
    // summed its deltas would put the nodes out of step.
    early->update(0.4f);
    late->update(0.15f);
    EXPECT_EQ(first->opacity(), second->opacity());
    // The clock stands at 0.5 + 0.3 = 0.8 s, which reads as 80: the unit is 10 ms, whatever the
    // method's name says.
    EXPECT_EQ(early->currentTimeInMS(), 80);
}

TEST(SynchroBlink, APeriodUnderASecondLastsASecond)
{
    eng::test::Harness h;
    // Zero, negative and fractional periods below one second are all raised to one, which also
    // keeps the cycle from having no length.
    EXPECT_FLOAT_EQ(SynchroBlink::create(0.25f, 0, 255)->duration(), 1.0f);
    EXPECT_FLOAT_EQ(SynchroBlink::create(-3, 0, 255)->duration(), 1.0f);
    EXPECT_FLOAT_EQ(SynchroBlink::create(2, 0, 255)->duration(), 2.0f);
}

}  // namespace
