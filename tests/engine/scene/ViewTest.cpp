/*
 * Checks how a view fits its design area into frames of other shapes, and how it maps points
 * between the two.
 */
#include <gtest/gtest.h>

#include "engine/scene/View.h"

namespace {

using eng::Point;
using eng::Rect;
using eng::Size;
using eng::View;

TEST(ViewTest, ShowAllScalesUniformlyAndLetterboxes)
{
    View view;
    EXPECT_EQ(view.designSize(), Size(320, 480));
    view.setFrameSize(Size(640, 960));
    EXPECT_FLOAT_EQ(view.scale(), 2);
    EXPECT_EQ(view.viewport(), Rect(0, 0, 640, 960));
    view.setFrameSize(Size(720, 1280));
    // The smaller ratio wins: 720/320 = 2.25 against 1280/480 = 2.67.
    EXPECT_FLOAT_EQ(view.scale(), 2.25f);
    // The design fills 480 * 2.25 = 1080 of the 1280 rows; the other 200 split into 100 on each
    // side.
    EXPECT_EQ(view.viewport(), Rect(0, 100, 720, 1080));
    EXPECT_EQ(view.visibleSize(), Size(320, 480));
    EXPECT_EQ(view.visibleOrigin(), Point(0, 0));
}

TEST(ViewTest, ViewPointsMapToDesignPointsWithTheOriginAtTheBottom)
{
    View view;
    view.setFrameSize(Size(720, 1280));
    Point centre = view.viewToDesign(Point(360, 640));
    EXPECT_FLOAT_EQ(centre.x, 160);
    EXPECT_FLOAT_EQ(centre.y, 240);
    // View y grows downwards, so row 100, the viewport's top edge, is design y 480.
    Point topLeft = view.viewToDesign(Point(0, 100));
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 480);
}

TEST(ViewTest, TallDesignAndContentScale)
{
    View view;
    view.setDesignSize(View::kTallDesignSize);
    view.setFrameSize(Size(640, 1136));
    EXPECT_FLOAT_EQ(view.scale(), 2);
    EXPECT_EQ(view.designSize(), Size(320, 568));
    EXPECT_FLOAT_EQ(view.contentScale(), 1);
    view.setContentScale(2);
    EXPECT_FLOAT_EQ(view.contentScale(), 2);
}

}  // namespace
