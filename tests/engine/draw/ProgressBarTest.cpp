/*
 * Checks which part of a sprite a progress bar shows for its settings, and how actions move its
 * percentage over time. Each table row sets a midpoint, a change rate and a percentage on a bar,
 * then reads back the shown rectangle. The change rate picks the axes that shrink with the
 * percentage, an axis with rate 0 showing whole, and the midpoint says where along them the shown
 * part is anchored.
 */
#include <gtest/gtest.h>

#include "engine/actions/PercentFromTo.h"
#include "engine/actions/PercentTo.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using eng::Point;
using eng::ProgressBar;
using eng::Rect;

// Takes the picture from a render target, so these tests need no image file and no search path.
eng::Sprite* bar100x10()
{
    eng::RenderTarget* picture = eng::RenderTarget::create(100, 10);
    return eng::Sprite::fromTexture(picture->texture());
}

// --- the part shown: a table -----------------------------------------------------
// Columns: name; midpoint; change rate; percentage set; the shown part of
// the 100 × 10 sprite in its own space.

struct ShownRow {
    std::string name;
    Point midpoint;
    Point rate;
    float percent;
    Rect shown;
};

class BarShows : public ::testing::TestWithParam<ShownRow> {
protected:
    eng::test::Harness h;
};

TEST_P(BarShows, ThePartTheSettingsSay)
{
    ProgressBar* bar = ProgressBar::create(bar100x10());
    ASSERT_NE(bar, nullptr);
    // Must be set, because a new bar is radial and would show the whole sprite whatever the
    // percentage.
    bar->setKind(eng::ProgressKind::Bar);
    bar->setMidpoint(GetParam().midpoint);
    bar->setBarChangeRate(GetParam().rate);
    bar->setPercent(GetParam().percent);
    Rect shown = bar->shownRect();
    // Compared with a tolerance for float rounding, yet 1e-4 is fine enough to tell the 99.999 of
    // AlmostFull from a full 100.
    EXPECT_NEAR(shown.minX(), GetParam().shown.minX(), 1e-4);
    EXPECT_NEAR(shown.minY(), GetParam().shown.minY(), 1e-4);
    EXPECT_NEAR(shown.size.width, GetParam().shown.size.width, 1e-4);
    EXPECT_NEAR(shown.size.height, GetParam().shown.size.height, 1e-4);
}

// On a changing axis the shown length is the percentage of the side, and it starts at midpoint ×
// (side - length). FillsFromTheRight: 25 wide from 1 × 75. GrowsFromTheMiddle: 50 wide from 0.5 ×
// 50 = 25. UncoversFromTheTopDown: 2.5 high from 1 × 7.5, as y runs upwards. Percentages are held
// to 0 to 100 and midpoints to 0 to 1, so a midpoint x of -1 acts as 0.
INSTANTIATE_TEST_SUITE_P(
    ProgressBarTest, BarShows,
    ::testing::Values(ShownRow{"FillsFromTheLeft", {0, 0.5f}, {1, 0}, 30, Rect(0, 0, 30, 10)},
                      ShownRow{"Empty", {0, 0.5f}, {1, 0}, 0, Rect(0, 0, 0, 10)},
                      ShownRow{"Full", {0, 0.5f}, {1, 0}, 100, Rect(0, 0, 100, 10)},
                      ShownRow{"AlmostFull", {0, 0.5f}, {1, 0}, 99.999f, Rect(0, 0, 99.999f, 10)},
                      ShownRow{"FillsFromTheRight", {1, 0.5f}, {1, 0}, 25, Rect(75, 0, 25, 10)},
                      ShownRow{"GrowsFromTheMiddle", {0.5f, 0.5f}, {1, 0}, 50, Rect(25, 0, 50, 10)},
                      ShownRow{"FillsFromTheBottomUp", {0, 0}, {0, 1}, 40, Rect(0, 0, 100, 4)},
                      ShownRow{"UncoversFromTheTopDown", {0.5f, 1}, {0, 1}, 25, Rect(0, 7.5f, 100, 2.5f)},
                      ShownRow{"BothAxes", {0, 0}, {1, 1}, 50, Rect(0, 0, 50, 5)},
                      ShownRow{"PercentClampedAbove", {0, 0.5f}, {1, 0}, 140, Rect(0, 0, 100, 10)},
                      ShownRow{"PercentClampedBelow", {0, 0.5f}, {1, 0}, -5, Rect(0, 0, 0, 10)},
                      ShownRow{"MidpointClamped", {-1, 2}, {1, 0}, 10, Rect(0, 0, 10, 10)}),
    eng::test::RowName());

TEST(ProgressBarTest, DefaultsAndTheSprite)
{
    eng::test::Harness h;
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
    eng::Sprite* sprite = bar100x10();
    ProgressBar* bar = ProgressBar::create(sprite);
    EXPECT_EQ(bar->sprite(), sprite);
    EXPECT_EQ(bar->contentSize(), eng::Size(100, 10));
    EXPECT_EQ(bar->kind(), eng::ProgressKind::Radial);
    EXPECT_EQ(bar->midpoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(bar->barChangeRate(), Point(1, 1));
    EXPECT_EQ(bar->percent(), 0);
    EXPECT_EQ(bar->shownFraction(), Rect(0, 0, 1, 1));  // radial: the angle, not a part
    bar->setReversed(true);
    EXPECT_TRUE(bar->isReversed());
    EXPECT_EQ(sprite->parent(), nullptr);  // retained, not adopted
}

TEST(ProgressBarTest, PercentActionsDriveItFrameByFrame)
{
    // The notice wipe: 0 to 100 % in 0.25 s, done at frame 15.
    eng::test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    ProgressBar* bar = ProgressBar::create(bar100x10());
    bar->setKind(eng::ProgressKind::Bar);
    bar->setMidpoint(Point(0, 0.5f));
    bar->setBarChangeRate(Point(1, 0));
    scene->add(bar);
    bar->run(eng::PercentFromTo::create(0.25f, 0, 100));
    h.step(3);
    // 3 steps are 0.05 s, a fifth of 0.25 s.
    EXPECT_NEAR(bar->percent(), 20, 1e-3);
    h.step(11);
    EXPECT_LT(bar->percent(), 100);
    h.step(1);
    // Compared exactly, unlike the values on the way: the action must land on its end value at
    // step 15 and not just come near it.
    EXPECT_EQ(bar->percent(), 100);
    EXPECT_EQ(bar->actionCount(), 0u);
    // From wherever it is to a value.
    bar->run(eng::PercentTo::create(0.1f, 40));
    h.step(3);
    EXPECT_NEAR(bar->percent(), 70, 1e-3);
    h.step(3);
    EXPECT_EQ(bar->percent(), 40);
}

}  // namespace
