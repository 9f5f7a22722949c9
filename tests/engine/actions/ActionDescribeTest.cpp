/*
 * Checks what an action tree reports about itself: describe() for shape and text, durationMicros()
 * for length, clone() and reversed() for trees made from it. Composites are built by nesting
 * create calls and work out their answers from their children, so one string or number stands for
 * a whole tree. The last test alone steps frames, to show that an action defined here fits into a
 * Sequence like the built-in ones.
 */
#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Forever.h"
#include "engine/actions/Hide.h"
#include "engine/actions/IntervalAction.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Wait.h"
#include "engine/core/List.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"

namespace {

using namespace eng;

class ActionDescribeTest : public ::testing::Test {
protected:
    test::Harness h;
};

// The length is 0.5 + 0.25 + 0.2 + 0 = 0.95 s: a Sequence adds its children, a Parallel takes its
// longest, a CallFunc has none.
TEST_F(ActionDescribeTest, ActionTreesReadAsData)
{
    Node* bar = Node::create();
    Action* a = Sequence::create({MoveTo::create(0.5f, Point(10, 20)), Wait::create(0.25f),
                                  Parallel::create({OnTarget::create(bar, FadeIn::create(0.1f)),
                                                    Ease::create(EaseKind::BackOut, RotateBy::create(0.2f, 90))}),
                                  CallFunc::create([] {})});
    a->setTag(5);
    ActionInfo info = a->describe();
    EXPECT_EQ(info.kind, "Sequence");
    EXPECT_EQ(info.durationMicros, 950000);
    EXPECT_EQ(info.tag, 5);
    ASSERT_EQ(info.children.size(), 4u);
    // The text leaves out which node an OnTarget drives, so the pointer is checked on its own.
    EXPECT_EQ(info.children[2].children[0].target, bar);
    EXPECT_EQ(info.toString(),
              "Sequence 0.95s tag=5 [MoveTo 0.5s to=(10,20), Wait 0.25s, Parallel 0.2s [OnTarget 0.1s [FadeIn 0.1s], "
              "Ease 0.2s backOut [RotateBy 0.2s by=90]], CallFunc]");
}

// Lengths are whole microseconds: a third of a second becomes 333333 before it is multiplied, so
// 16 rounds give 5333328, not 5333333. An endless child makes the whole sequence endless instead
// of being added as a number.
TEST_F(ActionDescribeTest, DurationsAreExact)
{
    EXPECT_EQ(Sequence::create({Wait::create(0.1f), Wait::create(0.1f), Wait::create(0.1f)})->durationMicros(), 300000);
    EXPECT_FLOAT_EQ(Sequence::create({Wait::create(0.1f), Wait::create(0.2f)})->duration(), 0.3f);
    EXPECT_EQ(Parallel::create({Wait::create(0.1f), Wait::create(0.8f)})->durationMicros(), 800000);
    EXPECT_EQ(Repeat::create(Wait::create(1.0f / 3), 16)->durationMicros(), 16 * 333333);
    EXPECT_EQ(Forever::create(Wait::create(1))->durationMicros(), Action::kForeverMicros);
    EXPECT_EQ(Repeat::create(Wait::create(1), Repeat::kForever)->durationMicros(), Action::kForeverMicros);
    EXPECT_EQ(Sequence::create({Wait::create(1), Forever::create(Wait::create(1))})->durationMicros(),
              Action::kForeverMicros);
    EXPECT_EQ(CallFunc::create([] {})->durationMicros(), 0);
    EXPECT_EQ(Forever::create(Wait::create(1))->describe().toString(), "Forever forever [Wait 1s]");
}

// The Node between the two actions is passed over, so size() is 2 and the rest keep their order.
TEST_F(ActionDescribeTest, SequenceFromAListSkipsWhatIsNoAction)
{
    List* list = List::create();
    list->push(Wait::create(0.5f));
    list->push(Node::create());
    list->push(Hide::create());
    Sequence* s = Sequence::create(list);
    EXPECT_EQ(s->size(), 2u);
    EXPECT_EQ(s->describe().toString(), "Sequence 0.5s [Wait 0.5s, Hide]");
}

TEST_F(ActionDescribeTest, CloneIsAFreshCopy)
{
    Action* a = Sequence::create({MoveBy::create(1.0f / 3, Point(1, 2)), Repeat::create(Show::create(), 3)});
    Node* n = Node::create();
    // Running the source first matters: the copy has to come out unstarted even when the source is
    // not.
    n->run(a);
    Action* copy = a->clone();
    EXPECT_FALSE(copy->isStarted());
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->describe().toString(), a->describe().toString());
    EXPECT_EQ(copy->durationMicros(), a->durationMicros());
}

// The children are reversed and run from last to first. One child without a reverse makes the
// whole result nullptr, so callers have to test for it. The -0 in the last text is the negated y
// of 0.
TEST_F(ActionDescribeTest, ReversedWhereTheKindHasAReverse)
{
    Action* r = Sequence::create({MoveBy::create(0.2f, Point(5, -3)),
                                  Ease::create(EaseKind::SineIn, RotateBy::create(0.1f, 30)), FadeIn::create(0.1f),
                                  Show::create()})
                    ->reversed();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->describe().toString(),
              "Sequence 0.4s [Hide, FadeOut 0.1s, Ease 0.1s sineOut [RotateBy 0.1s by=-30], MoveBy 0.2s by=(-5,3)]");
    EXPECT_EQ(MoveTo::create(1, Point())->reversed(), nullptr);
    EXPECT_EQ(Sequence::create({Wait::create(1), MoveTo::create(1, Point())})->reversed(), nullptr);
    EXPECT_EQ(Ease::create(EaseKind::BackOut, MoveBy::create(1, Point(1, 1)))->reversed(), nullptr);
    EXPECT_EQ(Repeat::create(MoveBy::create(1, Point(1, 0)), 2)->reversed()->describe().toString(),
              "Repeat 2s times=2 [MoveBy 1s by=(-1,-0)]");
}

// A project action on the interval base: it counts up a shown number.
struct CountTo : IntervalAction {
    int from = 0;
    int to = 0;
    int shown = 0;
    bool init(float seconds, int target)
    {
        to = target;
        return initWithDuration(seconds);
    }
    // The cast cuts toward zero, so a count to 100 shows 100 only once t reaches 1.
    void update(float t) override { shown = from + static_cast<int>((to - from) * t); }
    // Just length and goal go into the copy; from and shown start at 0 again.
    Action* clone() const override { return sameDuration(make<CountTo>(duration(), to)); }
    Action* reversed() const override { return nullptr; }
    std::string params() const override { return "to=" + std::to_string(to); }
};

TEST_F(ActionDescribeTest, ProjectActionsSubclassTheIntervalBase)
{
    Node* n = Node::create();
    // The Ref keeps the action readable after the finished sequence has let go of it.
    Ref<CountTo> count = make<CountTo>(0.5f, 100);
    std::vector<int> shownAtCall;
    n->run(Sequence::create({count.get(), CallFunc::create([&] { shownAtCall.push_back(count->shown); })}));
    Scene* scene = Scene::create();
    SceneRunner::shared().start(scene);
    scene->add(n);
    h.step(15);
    EXPECT_EQ(count->shown, 50);
    // The count gets its final update before the CallFunc behind it fires in the same frame, so
    // the call sees 100.
    h.step(15);
    EXPECT_EQ(shownAtCall, (std::vector<int>{100}));
    EXPECT_EQ(count->describe().toString(), "CountTo 0.5s to=100");
    EXPECT_EQ(count->clone()->durationMicros(), 500000);
}

}  // namespace
