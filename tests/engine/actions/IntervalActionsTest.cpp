/*
 * Checks the values that interval actions write to a node halfway and at the end. Each table row
 * prepares a Bar, builds a one-second action and names a reader that turns the property into
 * floats; the table test steps 30 frames twice and reads after each half. The remaining tests
 * cover showing and hiding, driving other nodes through OnTarget, percent actions on a node
 * without a percentage, and where the second action of a sequence starts from.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/ColorTo.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/PercentFromTo.h"
#include "engine/actions/PercentTarget.h"
#include "engine/actions/PercentTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using namespace eng;

/// A node showing a percentage, as the progress bar does.
struct Bar : Node, PercentTarget {
    bool init() { return true; }
    float value = 0;
    float percent() const override { return value; }
    // Keeps the value within 0 to 100, so 120 would be stored as 100 and -5 as 0.
    void setPercent(float p) override { value = p < 0 ? 0 : p > 100 ? 100 : p; }
};

// Columns: name, how the node starts, the action (1 s long), what is read
// off the node, the values after 0.5 s and after 1 s.
struct ValueCase {
    const char* name;
    std::function<void(Bar&)> setUp;
    std::function<Action*()> make;
    std::function<std::vector<float>(const Bar&)> read;
    std::vector<float> half;
    std::vector<float> end;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueTable : public ::testing::TestWithParam<ValueCase> {
protected:
    test::Harness h;
};

// The row's setUp has to come before run, because the action interpolates from what the node holds
// when it starts. The halfway value allows for rounding, while the end value must equal the goal
// exactly.
TEST_P(ValueTable, InterpolatesFromTheStartValue)
{
    const ValueCase& row = GetParam();
    Scene* scene = Scene::create();
    SceneRunner::shared().start(scene);
    Bar* bar = make<Bar>();
    scene->add(bar);
    row.setUp(*bar);
    bar->run(row.make());
    h.step(30);
    std::vector<float> half = row.read(*bar);
    h.step(30);
    std::vector<float> end = row.read(*bar);
    ASSERT_EQ(half.size(), row.half.size());
    for (std::size_t i = 0; i < half.size(); ++i) {
        EXPECT_NEAR(half[i], row.half[i], 1e-3) << "half, value " << i;
        EXPECT_EQ(end[i], row.end[i]) << "end, value " << i;
    }
}

auto position = [](const Bar& b) { return std::vector<float>{b.positionX(), b.positionY()}; };
auto scales = [](const Bar& b) { return std::vector<float>{b.scaleX(), b.scaleY()}; };
// The angle is read as stored, not wrapped into 0 to 360. That shows the way taken: from 350 to 10
// it climbs by 20 and ends at 370, from 10 to 350 it falls to -10. From 810, two full turns and
// 90, it goes from 90 down to 0 without unwinding the turns.
auto turn = [](const Bar& b) { return std::vector<float>{b.rotation()}; };
// Opacity is a whole number and its fraction is cut off: halfway from 255 to 0 is 127.5, stored as
// 127.
auto alpha = [](const Bar& b) { return std::vector<float>{static_cast<float>(b.opacity())}; };
// Each channel is cut off in the same way, so 255 to 100 passes 177 and 255 to 200 passes 227.
auto colour = [](const Bar& b) {
    return std::vector<float>{static_cast<float>(b.color().r), static_cast<float>(b.color().g),
                              static_cast<float>(b.color().b)};
};
auto percent = [](const Bar& b) { return std::vector<float>{b.percent()}; };
auto nothing = [](Bar&) {};

// Rows that use nothing as their setUp rely on a new node's defaults: position 0, scale 1,
// rotation 0, opacity 255, white. ScaleBy multiplies, so 2 by 1.5 ends at 3 with 2.5 halfway.
// PercentTo starts from the bar's current 20 and passes 50 on the way to 80, while PercentFromTo
// ignores that 20 and runs from its own 100.
INSTANTIATE_TEST_SUITE_P(
    Actions, ValueTable,
    ::testing::Values(
        ValueCase{"moveTo", nothing, [] { return MoveTo::create(1, Point(60, 30)); }, position, {30, 15}, {60, 30}},
        ValueCase{"moveByFromStart",
                  [](Bar& b) { b.setPosition(10, 10); },
                  [] { return MoveBy::create(1, Point(60, -30)); },
                  position,
                  {40, -5},
                  {70, -20}},
        ValueCase{"scaleToXY", nothing, [] { return ScaleTo::create(1, 3, 0); }, scales, {2, 0.5f}, {3, 0}},
        ValueCase{"scaleBy",
                  [](Bar& b) { b.setScale(2); },
                  [] { return ScaleBy::create(1, 1.5f); },
                  scales,
                  {2.5f, 2.5f},
                  {3, 3}},
        ValueCase{"rotateToTheShortWayUp",
                  [](Bar& b) { b.setRotation(350); },
                  [] { return RotateTo::create(1, 10); },
                  turn,
                  {360},
                  {370}},
        ValueCase{"rotateToTheShortWayDown",
                  [](Bar& b) { b.setRotation(10); },
                  [] { return RotateTo::create(1, 350); },
                  turn,
                  {0},
                  {-10}},
        ValueCase{"rotateToFromManyTurns",
                  [](Bar& b) { b.setRotation(720 + 90); },
                  [] { return RotateTo::create(1, 0); },
                  turn,
                  {45},
                  {0}},
        ValueCase{"rotateBy", nothing, [] { return RotateBy::create(1, 360); }, turn, {180}, {360}},
        ValueCase{"fadeToTruncates", nothing, [] { return FadeTo::create(1, 0); }, alpha, {127}, {0}},
        ValueCase{
            "fadeInFromStart", [](Bar& b) { b.setOpacity(55); }, [] { return FadeIn::create(1); }, alpha, {155}, {255}},
        ValueCase{"fadeOut", [](Bar& b) { b.setOpacity(200); }, [] { return FadeOut::create(1); }, alpha, {100}, {0}},
        ValueCase{
            "colorTo", nothing, [] { return ColorTo::create(1, 0, 100, 200); }, colour, {127, 177, 227}, {0, 100, 200}},
        ValueCase{"percentToFromCurrent",
                  [](Bar& b) { b.setPercent(20); },
                  [] { return PercentTo::create(1, 80); },
                  percent,
                  {50},
                  {80}},
        ValueCase{"percentFromTo",
                  [](Bar& b) { b.setPercent(20); },
                  [] { return PercentFromTo::create(1, 100, 0); },
                  percent,
                  {50},
                  {0}}),
    test::RowName());

class IntervalActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        SceneRunner::shared().start(scene);
    }
    test::Harness h;
    Scene* scene = nullptr;
};

// Neither action has a length, so each takes effect in the first frame after its run.
TEST_F(IntervalActionsTest, ShowAndHide)
{
    Node* n = Node::create();
    scene->add(n);
    n->run(Hide::create());
    h.step();
    EXPECT_FALSE(n->isVisible());
    n->run(Show::create());
    h.step();
    EXPECT_TRUE(n->isVisible());
}

// The holder owns the one running action but is not moved by it; the bar and the label change
// instead. Both branches last 0.5 s, so after 30 frames the holder has nothing left to run.
TEST_F(IntervalActionsTest, OnTargetDrivesAnotherNodeFromOneParallel)
{
    Bar* bar = make<Bar>();
    Node* label = Node::create();
    Node* holder = Node::create();
    // The cast gives the braced list a single element type, which the loop needs.
    for (Node* n : {static_cast<Node*>(bar), label, holder}) scene->add(n);
    holder->run(Parallel::create({OnTarget::create(bar, PercentTo::create(0.5f, 40)),
                                  OnTarget::create(label, MoveTo::create(0.5f, Point(10, 0)))}));
    h.step(30);
    EXPECT_EQ(bar->percent(), 40);
    EXPECT_EQ(label->position(), Point(10, 0));
    EXPECT_EQ(holder->position(), Point(0, 0));
    EXPECT_EQ(holder->actionCount(), 0u);
}

// The action still lasts its six frames and ends normally, so a sequence around it would not get
// stuck; the mistake shows up just in the log.
TEST_F(IntervalActionsTest, PercentOnANodeThatShowsNoneDoesNothing)
{
    Node* n = Node::create();
    scene->add(n);
    n->run(PercentTo::create(0.1f, 50));
    h.step(6);
    EXPECT_EQ(n->actionCount(), 0u);
    EXPECT_TRUE(Log::shared().contains("not a percentage display"));
}

// Each half of the flip takes six frames. In frame 9 the second action is halfway from 0 to 1,
// which gives 0.5; had it taken its start value when it was created, with the scale still at 1, it
// would show 1 there.
TEST_F(IntervalActionsTest, SequenceStartsEachActionFromWhereThePreviousLeft)
{
    Node* n = Node::create();
    scene->add(n);
    n->run(Sequence::create({ScaleTo::create(0.1f, 0, 1), ScaleTo::create(0.1f, 1, 1)}));  // a card flip
    h.step(3);
    EXPECT_NEAR(n->scaleX(), 0.5f, 1e-4);
    h.step(3);
    EXPECT_EQ(n->scaleX(), 0);
    h.step(3);
    EXPECT_NEAR(n->scaleX(), 0.5f, 1e-4);
    h.step(3);
    EXPECT_EQ(n->scaleX(), 1);
}

}  // namespace
