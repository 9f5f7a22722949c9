/*
 * Pins down the exact frame in which actions end and their CallFuncs fire. A table row gives a
 * frame rate, a time scale and a function that builds the action; the table test runs it on a node
 * after two idle frames and steps until the node has no actions left. Calls gathers the frame
 * numbers along the way, and both results are compared with the row. Two further tests cover the
 * values between start and end, and a node that joins its scene late.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/OnTarget.h"
#include "engine/actions/Parallel.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Wait.h"
#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using namespace eng;

/// What a row's CallFuncs record: the frames they fired in.
struct Calls {
    std::vector<unsigned long long> frames;
    // The lambda keeps a pointer to this Calls, so the object has to stay in place until the
    // action has finished. The frame number is read when the call fires, not when it is made.
    CallFunc* mark()
    {
        return CallFunc::create([this] { frames.push_back(Clock::shared().frameIndex()); });
    }
};

// Columns: name, frames per second, time scale, the action (run between
// frames 2 and 3, so frame 3 is the first that counts), the frame in which
// it is done, the frames its CallFuncs fire in.
struct TimingCase {
    const char* name;
    int fps;
    float timeScale;
    // A function rather than a finished action, because the CallFuncs must record into the Calls
    // of the running test and the second node exists only there.
    std::function<Action*(Calls&, Node* other)> make;
    unsigned long long doneIn;
    std::vector<unsigned long long> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimingCase.
void PrintTo(const TimingCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimingTable : public ::testing::TestWithParam<TimingCase> {
protected:
    test::Harness h;
};

// Rate and time scale are set before the scene starts, so they hold from frame 1. The second node
// is there for actions that drive a node other than the one they run on.
TEST_P(TimingTable, EndsInTheFrameItsDurationElapses)
{
    const TimingCase& row = GetParam();
    SceneRunner::shared().setFrameInterval(1.0 / row.fps);
    Scheduler::shared().setTimeScale(row.timeScale);
    Scene* scene = Scene::create();
    SceneRunner::shared().start(scene);
    Node* node = Node::create();
    Node* other = Node::create();
    scene->add(node);
    scene->add(other);
    Calls calls;
    h.step(2);
    node->run(row.make(calls, other));
    unsigned long long doneIn = 0;
    // 0 means not done yet, which no row can mistake for a result since counting starts in frame
    // 3. The limit of 200 turns an action that never ends into a failed comparison instead of a
    // hang; the longest row needs 62.
    for (int i = 0; i < 200 && doneIn == 0; ++i) {
        h.step();
        if (node->actionCount() == 0) doneIn = h.frameIndex();
    }
    EXPECT_EQ(doneIn, row.doneIn);
    EXPECT_EQ(calls.frames, row.calls);
}

Action* move(float seconds)
{
    return MoveTo::create(seconds, Point(100, 0));
}

// Half a second at 60 frames a second takes 30 frames, 3 to 32; at 30 a second, or at double time
// scale, it takes 15, 3 to 17. In the row that repeats a 5,000 µs wait ten times, the elapsed time
// after each frame is 16,666, 33,333 and 50,000 µs, so 3, 6 and 10 rounds are complete: three
// calls, three calls, then four.
INSTANTIATE_TEST_SUITE_P(
    Actions, TimingTable,
    ::testing::Values(
        TimingCase{"halfSecond", 60, 1, [](Calls&, Node*) { return move(0.5f); }, 32, {}},
        TimingCase{"tenthOfASecond", 60, 1, [](Calls&, Node*) { return move(0.1f); }, 8, {}},
        TimingCase{"zeroDurationAtFirstStep", 60, 1, [](Calls&, Node*) { return move(0); }, 3, {}},
        TimingCase{"callFuncAlone", 60, 1, [](Calls& c, Node*) { return c.mark(); }, 3, {3}},
        TimingCase{"sequenceIsTheSum",
                   60,
                   1,
                   [](Calls&, Node*) {
                       return Sequence::create({move(0.2f), move(0.3f)});
                   },
                   32,
                   {}},
        TimingCase{"callFuncInTheFrameTheMoveEnds",
                   60,
                   1,
                   [](Calls& c, Node*) {
                       return Sequence::create({c.mark(), move(0.5f), c.mark()});
                   },
                   32,
                   {3, 32}},
        TimingCase{"waitThenCall",
                   60,
                   1,
                   [](Calls& c, Node*) {
                       return Sequence::create({Wait::create(1.0f), c.mark()});
                   },
                   62,
                   {62}},
        // 25,000 µs twice: the first wait ends in frame 4 with 8,333 µs
        // over, which the second one starts with, so both fit in 3 frames.
        TimingCase{"leftoverPassedOn",
                   60,
                   1,
                   [](Calls& c, Node*) {
                       return Sequence::create({Wait::create(0.025f), c.mark(), Wait::create(0.025f), c.mark()});
                   },
                   5,
                   {4, 5}},
        TimingCase{"repeatCarriesOvershoot",
                   60,
                   1,
                   [](Calls& c, Node*) {
                       return Sequence::create({Repeat::create(Wait::create(0.025f), 2), c.mark()});
                   },
                   5,
                   {5}},
        TimingCase{"repeatRunsSeveralTimesAFrame",
                   60,
                   1,
                   [](Calls& c, Node*) {
                       return Repeat::create(Sequence::create({Wait::create(0.005f), c.mark()}), 10);
                   },
                   5,
                   {3, 3, 3, 4, 4, 4, 5, 5, 5, 5}},
        TimingCase{"parallelEndsWithTheLongest",
                   60,
                   1,
                   [](Calls& c, Node*) {
                       return Sequence::create(
                           {Parallel::create({Sequence::create({move(0.1f), c.mark()}), Wait::create(0.5f)}),
                            c.mark()});
                   },
                   32,
                   {8, 32}},
        TimingCase{"easeKeepsTheLength",
                   60,
                   1,
                   [](Calls&, Node*) { return Ease::create(EaseKind::SineInOut, move(0.3f)); },
                   20,
                   {}},
        TimingCase{"onTargetKeepsTheLength",
                   60,
                   1,
                   [](Calls&, Node* other) { return OnTarget::create(other, move(0.2f)); },
                   14,
                   {}},
        TimingCase{"thirtyFramesASecond", 30, 1, [](Calls&, Node*) { return move(0.5f); }, 17, {}},
        TimingCase{"timeScaleTwo", 60, 2, [](Calls&, Node*) { return move(0.5f); }, 17, {}}),
    test::RowName());

class ActionTimingTest : public ::testing::Test {
protected:
    test::Harness h;
};

// At 1 point per µs the position shows the elapsed time directly: whole microseconds, with the
// fractions made up later so that three frames give exactly 50,000. The final value is compared
// without tolerance because the move has to land on its target.
TEST_F(ActionTimingTest, InterpolationUsesTheFrameDtFromTheFrameAfterTheRun)
{
    Scene* scene = Scene::create();
    SceneRunner::shared().start(scene);
    Node* node = Node::create();
    scene->add(node);
    std::map<unsigned long long, float> xs;
    node->run(MoveTo::create(0.05f, Point(50000, 0)));  // 1 point per µs
    for (int i = 0; i < 3; ++i) {
        h.step();
        xs[h.frameIndex()] = node->positionX();
    }
    EXPECT_NEAR(xs[1], 16666, 0.01);
    EXPECT_NEAR(xs[2], 33333, 0.01);
    EXPECT_EQ(xs[3], 50000);
}

TEST_F(ActionTimingTest, ANodeThatEntersLaterCountsFromTheFrameAfter)
{
    Scene* scene = Scene::create();
    SceneRunner::shared().start(scene);
    Node* node = Node::create();
    Calls calls;
    // The waiting action also keeps the node alive through the frames before it joins the scene.
    node->run(Sequence::create({Wait::create(0.1f), calls.mark()}));
    h.step(5);  // not running: nothing counts
    scene->addOnce(
        "add", [&](float) { scene->add(node); }, 0);  // fires in frame 6
    // Frame 7 is the first to count, and 0.1 s takes six frames, so the call comes in frame 12.
    h.step(10);
    EXPECT_EQ(calls.frames, (std::vector<unsigned long long>{12}));
}

}  // namespace
