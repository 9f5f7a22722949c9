/*
 * Pins down the edge rules of rectangles and the order, inverse and bounding behaviour of affine
 * transforms, using values small enough to work out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

namespace {

using eng::Affine;
using eng::Point;
using eng::Rect;

TEST(GeometryTest, RectContainsItsEdgesAndIntersectsTouchingRects)
{
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.contains(Point(10, 20)));
    // The far corner is 10 + 30, 20 + 40 and still counts as inside.
    EXPECT_TRUE(r.contains(Point(40, 60)));
    EXPECT_FALSE(r.contains(Point(40.01f, 60)));
    EXPECT_TRUE(r.intersects(Rect(40, 60, 5, 5)));
    EXPECT_FALSE(r.intersects(Rect(41, 20, 5, 5)));
    EXPECT_EQ(r.center(), Point(25, 40));
    EXPECT_FLOAT_EQ(Point(0, 0).distance(Point(3, 4)), 5);
}

TEST(GeometryTest, AffineConcatenatesInvertsAndBoundsRects)
{
    Affine scale;
    scale.a = 2;
    scale.d = 3;
    Affine moved = scale.followedBy(Affine::translation(5, -1));  // scale first, then move
    // (1, 1) scales to (2, 3), then moves by (5, -1) to (7, 2).
    EXPECT_EQ(moved.apply(Point(1, 1)), Point(7, 2));
    Point back = moved.inverted().apply(Point(7, 2));
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    Affine turn;  // a quarter turn clockwise
    turn.a = 0;
    turn.b = -1;
    turn.c = 1;
    turn.d = 0;
    // Each point (x, y) goes to (y, -x), so x spans 0 to 20 and y spans -10 to 0; the result is
    // the box around the turned corners.
    EXPECT_EQ(turn.apply(Rect(0, 0, 10, 20)), Rect(0, -10, 20, 10));
    Affine flat;
    flat.d = 0;  // singular: no inverse, identity instead
    EXPECT_EQ(flat.inverted().apply(Point(3, 4)), Point(3, 4));
}

}  // namespace
