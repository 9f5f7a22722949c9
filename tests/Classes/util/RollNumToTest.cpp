// Rolling numbers on a label: from the label's leading number or from 0,
// truncation towards zero, the suffix, and the by-delta form.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"
#include "engine/draw/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "util/RollNumBy.h"
#include "util/RollNumTo.h"

namespace {

// Columns: the label's text at start, target, from zero, suffix, t, and the
// text shown.
struct RollRow {
    std::string name;
    std::string startText;
    int target;
    bool fromZero;
    std::string suffix;
    // Progress handed straight to update(), where 1 is the end; it can go beyond 1 when an ease
    // overshoots.
    float t;
    std::string shown;
};

class RollTo : public ::testing::TestWithParam<RollRow> {
protected:
    eng::test::Harness h;
};

TEST_P(RollTo, ShowsTheValueForTheProgress)
{
    const RollRow& row = GetParam();
    eng::TextLabel* label = eng::TextLabel::create(row.startText, "FZCuYuan-M03S.ttf", 12);
    // An empty suffix stands for the form of create() without one, so both forms run from this
    // table.
    RollNumTo* roll = row.suffix.empty()
                          ? RollNumTo::create(1.0f, row.target, row.fromZero)
                          : RollNumTo::create(1.0f, row.target, row.fromZero, eng::Text::create(row.suffix));
    // Must come before update(), because the starting number is taken from the label here.
    roll->startWithTarget(label);
    roll->update(row.t);
    EXPECT_EQ(label->text(), row.shown);
}

// The change is truncated, not the sum: from 10 to 0 at 0.25 it is −2.5, cut to −2, which shows 8
// where truncating 7.5 would show 7. "7abc" starts at 7, so halfway to 17 is 12. In the last row
// 1.5 times the target does not fit an int, so the value is held at the largest one.
INSTANTIATE_TEST_SUITE_P(
    Values, RollTo,
    ::testing::Values(RollRow{"start", "120", 150, false, "", 0.0f, "120"},
                      RollRow{"half_way", "120", 150, false, "", 0.5f, "135"},
                      RollRow{"end", "120", 150, false, "", 1.0f, "150"},
                      RollRow{"from_zero_half_way", "120", 150, true, "", 0.5f, "75"},
                      RollRow{"from_zero_start", "120", 150, true, "", 0.0f, "0"},
                      RollRow{"leading_number", "7abc", 17, false, "", 0.5f, "12"},
                      RollRow{"letters_only_start_at_zero", "abc", 10, false, "", 1.0f, "10"},
                      RollRow{"rolling_down_truncates_towards_zero", "10", 0, false, "", 0.25f, "8"},
                      RollRow{"suffix_at_the_end", "3", 40, false, "/60", 1.0f, "40/60"},
                      RollRow{"overshooting_ease_stays_in_range", "0", 2147483647, false, "", 1.5f, "2147483647"}),
    eng::test::RowName());

TEST(RollBy, AddsTheDeltaTimesTheProgressToTheLabelsNumber)
{
    eng::test::Harness h;
    eng::TextLabel* label = eng::TextLabel::create("100", "FZCuYuan-M03S.ttf", 12);
    RollNumBy* roll = RollNumBy::create(2.0f, -30);
    roll->startWithTarget(label);
    // The argument is progress, not seconds: 100 − 30 × 0.5 = 85, whatever the duration of 2.
    roll->update(0.5f);
    EXPECT_EQ(label->text(), "85");
    // Counted again from the 100 read at the start; adding to the shown 85 would give 55.
    roll->update(1.0f);
    EXPECT_EQ(label->text(), "70");
}

TEST(RollBy, RunsForItsDurationOnTheFrameClock)
{
    eng::test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    eng::TextLabel* label = eng::TextLabel::create("0", "FZCuYuan-M03S.ttf", 12);
    scene->add(label);
    // Here the scene drives the action, in place of the direct update() calls above.
    label->run(RollNumTo::create(1.0f, 60, false));
    h.step(31);  // the run frame does not count
    EXPECT_EQ(label->text(), "30");
    // Thirty counted frames gave half of the second, so thirty more complete it, and the finished
    // action must leave the label.
    h.step(30);
    EXPECT_EQ(label->text(), "60");
    EXPECT_EQ(label->actionCount(), 0u);
}

}  // namespace
