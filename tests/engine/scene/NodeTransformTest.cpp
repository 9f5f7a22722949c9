/*
 * Checks how a node's position, anchor, scale, rotation and ancestors combine into the mapping
 * between its own space and world space, with y pointing up. Table rows each describe a chain of
 * nodes; the parameterised test builds the chain, sends a point from the leaf out to world space
 * and brings the expected world point back. Separate tests cover bounding rectangles, accumulated
 * scale and conversions measured from the anchor. Each fixture holds a Harness for the length of
 * its test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "support/Harness.h"
#include "support/TableTest.h"
#include "support/TreeDump.h"

namespace {

using eng::Node;
using eng::Point;
using eng::Size;

// One node of a chain from the root down.
struct Link {
    Point position;
    Point anchor;
    Size size;
    float scaleX = 1;
    float scaleY = 1;
    // Degrees, clockwise when positive: 90 takes (10, 0) to (0, -10).
    float rotation = 0;
    // When true, the position places the unturned node's origin corner instead of its anchor, but
    // turning still pivots on the anchor. In the half-turn row the pivot is (10, 20) + (160, 240)
    // = (170, 260), so local (0, 0) lands at (330, 500), and the parent's scale of 0.5 makes that
    // (165, 250).
    bool ignoreAnchor = false;
};

// Columns: name, chain root → leaf, a point in the leaf's space, where it
// lands in world space.
struct ConversionCase {
    const char* name;
    std::vector<Link> chain;
    Point local;
    Point world;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ConversionTable : public ::testing::TestWithParam<ConversionCase> {
protected:
    eng::test::Harness h;

    // Adds each node to the one made before it and returns the last, the leaf. The chain needs at
    // least one link: an empty one returns null, which the test would dereference.
    Node* build(const std::vector<Link>& chain)
    {
        Node* parent = nullptr;
        Node* node = nullptr;
        for (const Link& s : chain) {
            node = Node::create();
            node->setPosition(s.position);
            node->setAnchorPoint(s.anchor);
            node->setContentSize(s.size);
            node->setScaleX(s.scaleX);
            node->setScaleY(s.scaleY);
            node->setRotation(s.rotation);
            node->setIgnoreAnchorForPosition(s.ignoreAnchor);
            if (parent) parent->add(node);
            parent = node;
        }
        return node;
    }
};

TEST_P(ConversionTable, LocalToWorldAndBack)
{
    const ConversionCase& row = GetParam();
    Node* leaf = build(row.chain);
    Point world = leaf->localToWorld(row.local);
    EXPECT_NEAR(world.x, row.world.x, 1e-3);
    EXPECT_NEAR(world.y, row.world.y, 1e-3);
    // Starts from the row's world point rather than the computed one, so errors in the two
    // directions cannot cancel out.
    Point back = leaf->worldToLocal(row.world);
    EXPECT_NEAR(back.x, row.local.x, 1e-3);
    EXPECT_NEAR(back.y, row.local.y, 1e-3);
}

const Point kCentre(0.5f, 0.5f);

// Per level, subtract the anchor offset, scale, turn, then add the position, working from leaf to
// root. In threeLevels, (2, 0) turns to (0, 2) and moves to (10, 12); the middle node gives (10 -
// 50, 12 - 30) * 0.5 + (20, 30) = (0, 21); the root adds (160, 240) for (160, 261).
INSTANTIATE_TEST_SUITE_P(
    Node, ConversionTable,
    ::testing::Values(
        ConversionCase{"translation", {{Point(10, 20), Point(), Size(100, 50)}}, Point(5, 5), Point(15, 25)},
        ConversionCase{"anchorAtPosition", {{Point(100, 100), kCentre, Size(40, 20)}}, Point(0, 0), Point(80, 90)},
        ConversionCase{"anchorPointItself", {{Point(100, 100), kCentre, Size(40, 20)}}, Point(20, 10), Point(100, 100)},
        ConversionCase{
            "ignoredAnchor", {{Point(100, 100), kCentre, Size(40, 20), 1, 1, 0, true}}, Point(0, 0), Point(100, 100)},
        ConversionCase{"scaleAboutAnchor", {{Point(50, 50), kCentre, Size(20, 20), 2, 2}}, Point(0, 0), Point(30, 30)},
        ConversionCase{"quarterTurnIsClockwise", {{Point(), Point(), Size(), 1, 1, 90}}, Point(10, 0), Point(0, -10)},
        ConversionCase{"quarterTurnYAxis", {{Point(), Point(), Size(), 1, 1, 90}}, Point(0, 10), Point(10, 0)},
        ConversionCase{"scaleXYThenTurn", {{Point(), Point(), Size(), 2, 3, 90}}, Point(1, 1), Point(3, -2)},
        ConversionCase{"nestedScale",
                       {{Point(100, 0), Point(), Size(), 2, 2}, {Point(10, 10), Point(), Size()}},
                       Point(1, 1),
                       Point(122, 22)},
        ConversionCase{"nestedTurnAndScale",
                       {{Point(50, 50), Point(), Size(), 1, 1, 90}, {Point(10, 0), Point(), Size(), 2, 1}},
                       Point(1, 0),
                       Point(50, 38)},
        ConversionCase{
            "layerTurnedHalfInScaledNode",
            {{Point(), Point(), Size(), 0.5f, 0.5f}, {Point(10, 20), kCentre, Size(320, 480), 1, 1, 180, true}},
            Point(0, 0),
            Point(165, 250)},
        ConversionCase{"threeLevels",
                       {{Point(160, 240), kCentre, Size(320, 480), 1, 1, 0, true},
                        {Point(20, 30), kCentre, Size(100, 60), 0.5f, 0.5f},
                        {Point(10, 10), Point(), Size(10, 10), 1, 1, -90}},
                       Point(2, 0),
                       Point(160, 261)}),
    eng::test::RowName());

class NodeTransformTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

// The centre stays at (100, 100) throughout. A quarter turn swaps the extents, so 40 by 20 becomes
// 20 by 40 and the corner moves from (80, 90) to (90, 80).
TEST_F(NodeTransformTest, RectInParentIsTheAxisAlignedBoundOfTheTurnedRect)
{
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(100, 100);
    EXPECT_EQ(n->rectInParent(), eng::Rect(80, 90, 40, 20));
    n->setRotation(90);
    EXPECT_EQ(n->rectInParent(), eng::Rect(90, 80, 20, 40));
    // Undo the turn first, so that the mirroring is measured alone.
    n->setRotation(0);
    n->setScaleX(-1);  // a mirrored card still covers the same rect
    EXPECT_EQ(n->rectInParent(), eng::Rect(80, 90, 40, 20));
}

// Scales multiply down the chain: x is 2 * 0.5 = 1 and y is 2 * 3 = 6, so the 10 by 10 leaf covers
// 10 by 60. Its origin is mid's position scaled by root and moved, (5, 0) * 2 + (10, 10) = (20,
// 10).
TEST_F(NodeTransformTest, WorldRectAndScaleAccumulateOverAncestors)
{
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->setScale(2);
    root->setPosition(10, 10);
    mid->setScaleX(0.5f);
    mid->setScaleY(3);
    mid->setPosition(5, 0);
    leaf->setContentSize(Size(10, 10));
    root->add(mid);
    mid->add(leaf);
    EXPECT_FLOAT_EQ(leaf->worldScaleX(), 1);
    EXPECT_FLOAT_EQ(leaf->worldScaleY(), 6);
    EXPECT_EQ(eng::test::worldRectOf(leaf), eng::Rect(20, 10, 10, 60));
    EXPECT_EQ(leaf->anchorLocalToWorld(Point()), Point(20, 10));
    leaf->setAnchorPoint(Point(1, 1));
    Point atAnchor = leaf->worldToAnchorLocal(Point(20, 10));  // the anchor sits at the position
    EXPECT_NEAR(atAnchor.x, 0, 1e-5);
    EXPECT_NEAR(atAnchor.y, 0, 1e-5);
}

}  // namespace
