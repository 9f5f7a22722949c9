#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "engine/ui/ScrollView.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using eng::Point;
using eng::ScrollView;
using eng::Size;

/// Records every offset the delegate is told of.
struct Offsets : eng::Object, eng::ScrollViewDelegate {
    std::vector<Point> seen;
    void scrollViewDidScroll(ScrollView* view) override { seen.push_back(view->offset()); }
};

class ScrollViewTest : public ::testing::Test {
protected:
    /// A 100 × 100 view at the origin of a running scene over content of `content`.
    ScrollView* show(Size content, eng::ScrollDirection direction = eng::ScrollDirection::Vertical)
    {
        ScrollView* view = ScrollView::create(Size(100, 100));
        view->setContainerSize(content);
        view->setDirection(direction);
        view->setDelegate(&offsets);
        eng::Scene* scene = eng::Scene::create();
        scene->add(view);
        eng::SceneRunner::shared().start(scene);
        h.step();
        return view;
    }

    eng::test::Harness h;
    Offsets offsets;
};

// --- limits --------------------------------------------------------------------

/// (name, content size, extra beyond the maximum, extra beyond the minimum,
///  expected minimum and maximum offsets) in a 100 × 100 view.
struct LimitRow {
    std::string name;
    Size content;
    Point maxExtra;
    Point minExtra;
    Point min;
    Point max;
};

class ScrollViewLimitTest : public ScrollViewTest, public ::testing::WithParamInterface<LimitRow> {};

TEST_P(ScrollViewLimitTest, FollowTheContentAndTheExtras)
{
    ScrollView* view = show(GetParam().content);
    view->setMaxOffsetExtra(GetParam().maxExtra);
    view->setMinOffsetExtra(GetParam().minExtra);
    EXPECT_EQ(view->minOffset(), GetParam().min);
    EXPECT_EQ(view->maxOffset(), GetParam().max);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollViewLimitTest,
                         ::testing::Values(LimitRow{"tallContent", {100, 300}, {}, {}, {0, -200}, {0, 0}},
                                           LimitRow{"wideContent", {250, 100}, {}, {}, {-150, 0}, {0, 0}},
                                           LimitRow{"shortContentAtTheTop", {100, 40}, {}, {}, {0, 60}, {0, 60}},
                                           LimitRow{"widenedList", {100, 300}, {0, 56}, {0, 10}, {0, -210}, {0, 56}},
                                           LimitRow{
                                               "widenedShortList", {100, 40}, {0, 56}, {0, 10}, {0, 50}, {0, 116}}),
                         eng::test::RowName());

/// A view whose limits are its own: the rule is the subclass's to set.
struct FixedLimits : ScrollView {
    Point minOffset() const override { return {0, -50}; }
    Point maxOffset() const override { return {0, 0}; }
};

TEST_F(ScrollViewTest, SubclassesMaySetTheirOwnLimits)
{
    auto* view = eng::make<FixedLimits>(Size(100, 100), nullptr);
    ASSERT_NE(view, nullptr);
    view->setContainerSize({100, 1000});
    view->setBounces(false);
    view->setOffset({0, -400});
    EXPECT_EQ(view->offset(), Point(0, -50));
}

// --- dragging ---------------------------------------------------------------------

TEST_F(ScrollViewTest, ADragMovesTheContentOnItsAxesOnly)
{
    ScrollView* view = show({300, 300});
    view->setOffset({0, -200});
    offsets.seen.clear();
    h.touchDown(1, 50, 20);
    h.touchMove(1, 55, 25);  // within the tap threshold: nothing moves
    h.step(2);
    EXPECT_EQ(view->offset(), Point(0, -200));
    EXPECT_TRUE(view->isDragging());
    EXPECT_FALSE(view->touchMoved());
    h.touchMove(1, 70, 40);
    h.touchMove(1, 90, 60);
    h.step(2);
    EXPECT_TRUE(view->touchMoved());
    EXPECT_EQ(view->offset(), Point(0, -165));  // +15, then +20; x stays
    EXPECT_EQ(offsets.seen, (std::vector<Point>{{0, -185}, {0, -165}}));
    h.touchCancel(1);
    h.step(1);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, AReleaseGlidesSlowingEachFrameThenBouncesBack)
{
    ScrollView* view = show({100, 300});
    view->setOffset({0, -200});
    offsets.seen.clear();
    h.step(h.drag({50, 20}, {50, 80}, 3));  // three moves of 20 points
    EXPECT_EQ(view->offset(), Point(0, -140));
    h.step();  // first glide frame: the last move's 20 points
    EXPECT_EQ(view->offset(), Point(0, -120));
    h.step();
    EXPECT_NEAR(view->offset().y, -101, 1e-4);  // 20 × 0.95
    h.step();
    EXPECT_NEAR(view->offset().y, -82.95, 1e-4);
    EXPECT_TRUE(view->isScrolling());

    // The glide carries the content past its top limit, then it moves back
    // in 0.15 s.
    h.step(60);
    EXPECT_EQ(view->offset(), Point(0, 0));
    EXPECT_FALSE(view->isScrolling());
    float highest = -1000;
    std::size_t peak = 0;
    for (std::size_t k = 0; k < offsets.seen.size(); ++k) {
        if (offsets.seen[k].y > highest) {
            highest = offsets.seen[k].y;
            peak = k;
        }
    }
    EXPECT_GT(highest, 0);
    // Peak, then nine frames of the move back, the last exactly on the limit.
    EXPECT_EQ(offsets.seen.size() - 1 - peak, 9u);
    EXPECT_EQ(offsets.seen.back(), Point(0, 0));
}

TEST_F(ScrollViewTest, ASlowReleaseStopsUnderOnePointAFrame)
{
    ScrollView* view = show({100, 300});
    view->setOffset({0, -200});
    h.touchDown(1, 50, 20);
    h.touchMove(1, 50, 30);
    h.touchMove(1, 50, 31.2f);
    h.touchUp(1, 50, 31.2f);
    h.step(1);  // all four phases arrive in this frame
    EXPECT_NEAR(view->offset().y, -188.8, 1e-4);
    h.step(20);
    // Glides of 1.2, 1.14, 1.083 and 1.02885; the next would be under 1.
    EXPECT_NEAR(view->offset().y, -188.8 + 1.2 + 1.14 + 1.083 + 1.02885, 1e-3);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtItsLimits)
{
    ScrollView* view = show({100, 300});
    view->setBounces(false);
    view->setOffset({0, -500});
    EXPECT_EQ(view->offset(), Point(0, -200));
    h.step(h.drag({50, 90}, {50, 10}, 4));  // down past the top limit
    EXPECT_EQ(view->offset(), Point(0, -200));
    for (const Point& p : offsets.seen) EXPECT_GE(p.y, -200);
}

TEST_F(ScrollViewTest, ReleasedBeyondTheWidenedLimitItSettlesOnIt)
{
    ScrollView* view = show({100, 300});
    view->setMaxOffsetExtra({0, 56});
    view->setOffset({0, 100});  // beyond even the widened limit
    h.touchDown(1, 50, 50);
    h.touchMove(1, 50, 60);
    h.touchMove(1, 50, 60.5f);
    h.touchUp(1, 50, 60.5f);
    h.step(4);
    h.step(20);
    EXPECT_EQ(view->offset(), Point(0, 56));
}

// --- programmatic offsets ----------------------------------------------------------

TEST_F(ScrollViewTest, AnAnimatedOffsetTakesNineFramesAndReportsEach)
{
    ScrollView* view = show({100, 300});
    offsets.seen.clear();
    view->setOffset({0, -180}, true);
    EXPECT_EQ(view->offset(), Point(0, 0));
    h.step(3);  // 0.05 s of 0.15 s
    EXPECT_NEAR(view->offset().y, -60, 1e-3);
    h.step(5);
    EXPECT_NE(view->offset(), Point(0, -180));
    h.step(1);
    EXPECT_EQ(view->offset(), Point(0, -180));
    EXPECT_EQ(offsets.seen.size(), 9u);
    h.step(5);
    EXPECT_EQ(offsets.seen.size(), 9u);

    // A new offset stops the animation under way.
    view->setOffset({0, 0}, true);
    h.step(2);
    view->setOffset({0, -10});
    h.step(20);
    EXPECT_EQ(view->offset(), Point(0, -10));
}

TEST_F(ScrollViewTest, HorizontalViewsIgnoreVerticalMoves)
{
    ScrollView* view = show({300, 100}, eng::ScrollDirection::Horizontal);
    h.step(h.drag({90, 50}, {50, 90}, 2));
    EXPECT_EQ(view->offset().y, 0);
    EXPECT_LT(view->offset().x, 0);
}

TEST_F(ScrollViewTest, ADelegateThatIsGoneIsNotTold)
{
    ScrollView* view = show(Size(100, 300));
    auto* screen = new Offsets();
    view->setDelegate(screen);
    view->setOffset(Point(0, -150));
    ASSERT_EQ(screen->seen.size(), 1u);
    screen->release();
    EXPECT_EQ(view->delegate(), nullptr);
    view->setOffset(Point(0, -100));
    h.step(h.drag({50, 50}, {50, 80}, 4));
    h.step(60);
    EXPECT_EQ(view->offset().x, 0);
}

}  // namespace
