/*
 * Places one touch in a letterboxed window and checks its window, design and node coordinates,
 * before and after a move.
 */
#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"

namespace {

using eng::Point;

TEST(TouchTest, LocationsInTheWindowAndInANode)
{
    eng::test::Harness h;
    eng::View& view = eng::SceneRunner::shared().view();
    view.setFrameSize(eng::Size(640, 1136));  // taller than 2:3: letterboxed 88 px top and bottom
    eng::Touch* touch = eng::Touch::create(3, Point(10, 470));
    EXPECT_EQ(touch->id(), 3);
    // The scale is 2, and window y runs downward: 88 + (480 - 470) * 2 = 108.
    EXPECT_EQ(touch->viewLocation(), Point(20, 88 + 20));
    EXPECT_EQ(view.viewToDesign(touch->viewLocation()), touch->location());

    eng::Node* card = eng::Node::create();
    card->setContentSize(eng::Size(40, 60));
    card->setAnchorPoint(Point(0.5f, 0.5f));
    card->setPosition(20, 450);
    card->setScale(2);
    // Undoing the scale around the centre anchor gives (10 - 20) / 2 + 20 = 15 and (470 - 450) / 2
    // + 30 = 40.
    EXPECT_EQ(touch->locationIn(*card), Point(15, 40));

    touch->moveTo(Point(30, 440));
    EXPECT_EQ(touch->previousLocation(), Point(10, 470));
    EXPECT_EQ(touch->delta(), Point(20, -30));
    EXPECT_EQ(touch->startLocation(), Point(10, 470));
}

}  // namespace
