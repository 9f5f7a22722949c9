/*
 * Checks the easing curves as plain functions and then as drivers of other actions. The table
 * compares easeValue with known points of each curve, and a loop checks both ends. The last two
 * tests wrap a move and a sequence in Ease and step frames, to show that the inner action follows
 * the curve's value instead of the elapsed share of time.
 */
#include <gtest/gtest.h>

#include "engine/actions/Ease.h"
#include "engine/actions/Easing.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using eng::EaseKind;

// Columns: name, curve, t, value.
struct CurveCase {
    const char* name;
    EaseKind kind;
    float t;
    double value;
};

void PrintTo(const CurveCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurveTable : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveTable, Value)
{
    EXPECT_NEAR(eng::easeValue(GetParam().kind, GetParam().t), GetParam().value, 1e-6);
}

// The in-out curves are symmetric about the middle, so their values at 0.25 and 0.75 add up to 1:
// 0.14644661 + 0.85355339, and -0.0078125 + 1.0078125. Values below 0 or above 1 are intended and
// must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    Easing, CurveTable,
    ::testing::Values(CurveCase{"sineInHalf", EaseKind::SineIn, 0.5f, 0.29289322},
                      CurveCase{"sineInQuarter", EaseKind::SineIn, 0.25f, 0.07612047},
                      CurveCase{"sineOutHalf", EaseKind::SineOut, 0.5f, 0.70710678},
                      CurveCase{"sineOutQuarter", EaseKind::SineOut, 0.25f, 0.38268343},
                      CurveCase{"sineInOutQuarter", EaseKind::SineInOut, 0.25f, 0.14644661},
                      CurveCase{"sineInOutHalf", EaseKind::SineInOut, 0.5f, 0.5},
                      CurveCase{"sineInOutThreeQuarters", EaseKind::SineInOut, 0.75f, 0.85355339},
                      // u = t − 1; u²·(2.70158·u + 1.70158) + 1
                      CurveCase{"backOutHalfOvershoots", EaseKind::BackOut, 0.5f, 1.0876975},
                      CurveCase{"backOutQuarter", EaseKind::BackOut, 0.25f, 0.8174096875},
                      CurveCase{"elasticInOutQuarterDipsBelowZero", EaseKind::ElasticInOut, 0.25f, -0.0078125},
                      CurveCase{"elasticInOutHalf", EaseKind::ElasticInOut, 0.5f, 0.5},
                      CurveCase{"elasticInOutThreeQuartersOvershoots", EaseKind::ElasticInOut, 0.75f, 1.0078125}),
    eng::test::RowName());

// Compared without tolerance, since an eased action can land exactly on its target only if the
// curve ends at exactly 1.
TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOneExactly)
{
    for (EaseKind kind :
         {EaseKind::SineIn, EaseKind::SineOut, EaseKind::SineInOut, EaseKind::BackOut, EaseKind::ElasticInOut}) {
        EXPECT_EQ(eng::easeValue(kind, 0), 0.0f) << eng::toString(kind);
        EXPECT_EQ(eng::easeValue(kind, 1), 1.0f) << eng::toString(kind);
    }
}

TEST(EasingTest, EaseDrivesTheInnerActionAlongTheCurve)
{
    eng::test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    eng::Node* n = eng::Node::create();
    scene->add(n);
    n->run(eng::Ease::create(EaseKind::SineOut, eng::MoveTo::create(0.5f, eng::Point(100, 0))));
    // 15 frames are half of the 0.5 s; the curve gives 0.70710678 there, so the node is at 70.7
    // and not at 50.
    h.step(15);
    EXPECT_NEAR(n->positionX(), 70.710678, 1e-3);
    h.step(15);
    EXPECT_EQ(n->positionX(), 100);
    EXPECT_EQ(n->actionCount(), 0u);
}

// The curve's value picks a place in the sequence's whole length: 0.5 of 0.5 s is the seam between
// the moves. Rounding can fall on either side of it, so x and y get a tolerance there; the end is
// exact.
TEST(EasingTest, EaseOverASequenceMovesItForward)
{
    eng::test::Harness h;
    eng::Scene* scene = eng::Scene::create();
    eng::SceneRunner::shared().start(scene);
    eng::Node* n = eng::Node::create();
    scene->add(n);
    n->run(eng::Ease::create(EaseKind::SineInOut,
                             eng::Sequence::create({eng::MoveTo::create(0.25f, eng::Point(100, 0)),
                                                    eng::MoveTo::create(0.25f, eng::Point(100, 100))})));
    h.step(15);  // t = 0.5: the curve is at 0.5, the end of the first move
    EXPECT_NEAR(n->positionX(), 100, 1e-3);
    EXPECT_NEAR(n->positionY(), 0, 1e-2);
    h.step(15);
    EXPECT_EQ(n->position(), eng::Point(100, 100));
}

}  // namespace
