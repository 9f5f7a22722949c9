/*
 * Tests how running actions are kept per node and stepped once a frame: order, adding and removing
 * during a pass, lookup by tag, pausing, and who keeps nodes, owners and arguments alive. The
 * fixture starts a scene, child() puts nodes into it, and note() makes CallFuncs that log their
 * name with the current frame. Most tests run actions, step the harness and compare that log.
 * Lifetimes are watched through WeakRefs, and depend on the drain at the end of a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/IntervalAction.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Clock.h"
#include "engine/core/Int.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"

namespace {

using namespace eng;

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        SceneRunner::shared().start(scene);
    }
    Node* child()
    {
        Node* n = Node::create();
        scene->add(n);
        return n;
    }
    // The text is copied into the lambda because it outlives this call; the frame is added when
    // the action fires, as in "b1@1".
    CallFunc* note(const std::string& what)
    {
        return CallFunc::create([this, what] { calls.push_back(what + "@" + std::to_string(h.frameIndex())); });
    }

    test::Harness h;
    Scene* scene = nullptr;
    std::vector<std::string> calls;
};

// The node that got an action first has all its actions stepped before the next node's turn, so b2
// goes before a1 although it was run later.
TEST_F(ActionsTest, TargetsInFirstRunOrderActionsInRunOrder)
{
    Node* a = child();
    Node* b = child();
    b->run(note("b1"));
    a->run(note("a1"));
    b->run(note("b2"));
    a->run(note("a2"));
    h.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"b1@1", "b2@1", "a1@1", "a2@1"}));
    // Both targets are done; b first received again after a: a now goes first.
    calls.clear();
    a->run(note("a3"));
    b->run(note("b3"));
    h.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a3@2", "b3@2"}));
}

TEST_F(ActionsTest, ActionsRemovedDuringAPassAreNotSteppedAgain)
{
    Node* a = child();
    Node* b = child();
    // b is stepped first. Its CallFunc removes a's wait, which would have
    // ended later in the same pass; a's CallFunc removes b's longer wait,
    // stepped already.
    Action* later = b->run(Sequence::create({Wait::create(0.02f), note("b")}));
    a->run(CallFunc::create([&] { b->stop(later); }));
    Action* earlier = a->run(Sequence::create({Wait::create(0.01f), note("a")}));
    b->run(CallFunc::create([&] { a->stop(earlier); }));
    // The first frame brings 16,666 µs: too little for the 20,000 µs wait, enough for the 10,000
    // µs one, which is gone before its turn. Three frames would have let both waits end, so an
    // empty log proves that both were removed.
    h.step(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(a->actionCount(), 0u);
    EXPECT_EQ(b->actionCount(), 0u);
}

TEST_F(ActionsTest, ActionsAddedDuringAPassFirstStepInTheNextFrame)
{
    Node* a = child();
    // The callback adds to the very node being stepped, and the new action must not join the pass
    // under way.
    a->run(CallFunc::create([&] {
        calls.push_back("outer@" + std::to_string(h.frameIndex()));
        a->run(note("inner"));
    }));
    h.step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer@1", "inner@2"}));
}

// Two actions share tag 7: lookup and stopByTag take the one run first and leave the other. An
// action without a tag answers to -1. Once its last action is stopped, the node no longer counts
// as a target.
TEST_F(ActionsTest, StopAllByTagAndLookups)
{
    Node* a = child();
    Action* tagged = Wait::create(1);
    tagged->setTag(7);
    Action* second = Wait::create(1);
    second->setTag(7);
    a->run(Wait::create(1));
    a->run(tagged);
    a->run(second);
    EXPECT_EQ(a->actionCount(), 3u);
    EXPECT_EQ(a->actionByTag(7), tagged);
    EXPECT_EQ(a->actionByTag(8), nullptr);
    a->stopByTag(7);
    EXPECT_EQ(a->actionByTag(7), second);
    EXPECT_FALSE(tagged->isRunning());
    EXPECT_EQ(h.runningActions(a), (std::vector<Action*>{a->actionByTag(-1), second}));
    a->stopActions();
    EXPECT_EQ(a->actionCount(), 0u);
    EXPECT_EQ(Actions::shared().targetCount(), 0u);
}

// Three frames before the pause and three after it make up the 0.1 s; the 20 paused frames add
// nothing.
TEST_F(ActionsTest, PauseWithTheNodeAndCountFromTheFrameAfterResume)
{
    Node* a = child();
    a->run(Sequence::create({Wait::create(0.1f), note("done")}));
    h.step(3);
    a->pauseTimersAndActions();
    EXPECT_TRUE(Actions::shared().isPaused(a));
    h.step(20);
    EXPECT_TRUE(calls.empty());
    a->resumeTimersAndActions();  // between frames 23 and 24
    h.step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"done@26"}));
}

TEST_F(ActionsTest, AStartedActionIsNotRunAgain)
{
    Node* a = child();
    Action* once = Wait::create(1);
    a->run(once);
    EXPECT_TRUE(once->isStarted());
    // In debug builds the second run must abort with this message; in release builds the macro
    // just executes the statement.
    EXPECT_DEBUG_DEATH(child()->run(once), "runs once");
}

TEST_F(ActionsTest, TargetsLiveWhileTheyHaveActions)
{
    WeakRef<Node> weak;
    {
        Node* loose = Node::create();  // in no tree: only the action holds it after the drain
        weak = loose;
        loose->run(Wait::create(0.1f));
    }
    h.step(10);
    EXPECT_TRUE(weak);  // not running: its action waits, paused
    weak->resumeTimersAndActions();
    // The wait needs six frames after the resume, so the node must still be alive after five.
    h.step(5);
    EXPECT_TRUE(weak);
    h.step();  // the wait ends; the node goes with the frame's drain
    EXPECT_FALSE(weak);
}

TEST_F(ActionsTest, RemoveSelfDetachesWithCleanupAndTheNodeLivesToTheDrain)
{
    Node* a = child();
    WeakRef<Node> weak = a;
    // This frame's drain drops the pool's hold from the node's creation, so what follows shows the
    // effect of the removal alone.
    h.step();
    a->run(Sequence::create({RemoveSelf::create(), note("after")}));
    bool aliveInPaint = false;
    SceneRunner::shared().setStepObserver([&](FrameStep s) {
        if (s == FrameStep::Paint) aliveInPaint = static_cast<bool>(weak);
    });
    h.step();
    EXPECT_TRUE(aliveInPaint);
    EXPECT_FALSE(weak);
    EXPECT_TRUE(calls.empty());  // its cleanup stopped the rest of the sequence
    EXPECT_EQ(scene->childCount(), 0u);
}

// None of the five calls takes time, so one frame runs them all in order. The calls hold their
// owner and argument until the sequence is released, which is why nothing else has to keep the
// boxed 41 alive.
TEST_F(ActionsTest, CallFuncArgumentsAndRetention)
{
    struct Owner : Object {
        bool init() { return true; }
        std::vector<std::string> seen;
        void plain() { seen.push_back("plain"); }
        void withNode(Node* n) { seen.push_back("node " + std::to_string(n->tag())); }
        void withObject(Object* o) { seen.push_back("object " + std::to_string(static_cast<Int*>(o)->value())); }
    };
    Node* a = child();
    a->setTag(3);
    Ref<Owner> owner = make<Owner>();
    WeakRef<Int> boxed = Int::create(41);
    a->run(Sequence::create(
        {CallFunc::create(owner.get(), &Owner::plain), CallFunc::create(owner.get(), &Owner::withNode),
         CallFunc::create(owner.get(), &Owner::withObject, boxed.get()),
         CallFunc::withNode([&](Node* n) { calls.push_back("lambda " + std::to_string(n->tag())); }),
         CallFunc::withObject([&](Object* o) { calls.push_back(std::to_string(static_cast<Int*>(o)->value())); },
                              boxed.get())}));
    EXPECT_EQ(owner->useCount(), 5u);  // the Ref, the pool and three calls
    h.step();
    EXPECT_EQ(owner->seen, (std::vector<std::string>{"plain", "node 3", "object 41"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"lambda 3", "41"}));
    EXPECT_FALSE(boxed);  // released with the finished sequence
    EXPECT_EQ(owner->useCount(), 1u);
}

// The 0.05 s action ends by itself in the third frame and counts once; the other counts once when
// removed. Stopping it again changes nothing, and the Ref keeps the pointer valid for that second
// call.
TEST_F(ActionsTest, StopIsCalledOnceWhetherTheActionEndsOrIsRemoved)
{
    struct Counting : IntervalAction {
        int* stops = nullptr;
        bool init(float seconds, int* counter)
        {
            stops = counter;
            return initWithDuration(seconds);
        }
        void stop() override
        {
            ++*stops;
            IntervalAction::stop();
        }
        Action* clone() const override { return make<Counting>(duration(), stops); }
    };
    int stops = 0;
    Node* a = child();
    a->run(make<Counting>(0.05f, &stops));
    Ref<Action> removed = a->run(make<Counting>(1.0f, &stops));
    h.step(3);
    EXPECT_EQ(stops, 1);
    a->stop(removed.get());
    a->stop(removed.get());
    EXPECT_EQ(stops, 2);
}

// Each move adds to where the node stands when its turn comes: (10,10), then (15,10), then
// (15,15).
TEST_F(ActionsTest, MoveByRunsOnTopOfTheCurrentPosition)
{
    Node* a = child();
    a->setPosition(10, 10);
    a->run(Sequence::create({MoveBy::create(0.1f, Point(5, 0)), MoveBy::create(0.1f, Point(0, 5))}));
    h.step(12);
    EXPECT_EQ(a->position(), Point(15, 15));
}

}  // namespace
