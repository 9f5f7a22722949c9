/*
 * Pins down the order of work in a frame and the moments at which scenes enter, exit and are
 * destroyed. A test starts a scene on the shared runner, requests changes directly or from
 * callbacks, then steps the Harness frame by frame. Scene events and destructions are recorded as
 * text with the frame number and step, so expectations compare both order and timing. Further
 * tests cover halting, frame intervals, time scale and drawing settings, and a death test checks
 * process exit with a scene still running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Wait.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scheduler.h"
#include "engine/draw/Animations.h"
#include "engine/draw/Textures.h"
#include "engine/scene/FadeTransition.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using eng::FrameStep;
using eng::Scene;
using eng::SceneRunner;

// Lets scene destructors reach the current fixture's list. Null means no recording.
std::vector<std::string>* destroyedLog = nullptr;

/// A scene that notes its destruction and can run a paint hook.
struct TestScene : Scene {
    std::string name;
    // Optional hooks: an empty function is skipped.
    std::function<void()> onPaint;
    std::function<void()> onEnterHook;
    std::vector<unsigned long long> ticks;
    bool init(std::string n)
    {
        name = std::move(n);
        return Scene::init();
    }
    // Writes entries such as "first@2:drain": the name, the frame and the step in which the last
    // reference went.
    ~TestScene() override
    {
        if (destroyedLog)
            destroyedLog->push_back(name + "@" + std::to_string(eng::Clock::shared().frameIndex()) + ":" +
                                    eng::toString(SceneRunner::shared().currentStep()));
    }
    void paint() override
    {
        if (onPaint) onPaint();
    }
    // The base class goes first, so the hook runs in a scene that has already entered, while the
    // runner is still inside its switch step.
    void onEnter() override
    {
        Scene::onEnter();
        if (onEnterHook) onEnterHook();
    }
    /// An every-frame timer noting the frames it ran in.
    void tickEveryFrame()
    {
        addTimer(
            "tick", [this](float) { ticks.push_back(eng::Clock::shared().frameIndex()); }, 0);
    }
};

// The returned pointer owns nothing. The pool's reference goes in the drain of the next frame, so
// a scene that must outlive it has to be given to the runner or kept in a Ref.
TestScene* scene(const std::string& name)
{
    return eng::make<TestScene>(name);
}

class SceneRunnerTest : public ::testing::Test {
protected:
    void SetUp() override { destroyedLog = &destroyed; }
    // Must happen before the members are destroyed: the list is declared after the harness and so
    // dies first, and a scene released by the harness afterwards would write into a dead vector.
    void TearDown() override { destroyedLog = nullptr; }

    eng::test::Harness h;
    SceneRunner& runner = SceneRunner::shared();
    std::vector<std::string> destroyed;

    // Lines read "label.event@frame:step". Scenes without a label are left out, which is why some
    // tests label just the scene they check and can index the result directly.
    std::vector<std::string> lines(const std::map<const Scene*, std::string>& labels)
    {
        return h.sceneLog().lines(labels);
    }
};

// Frame 2 holds one piece of work for each of the input, scheduler, actions and paint steps. The
// action requests the replacement, so the switch right after it applies in the same frame and the
// new scene is already the one painted. The old scene exits in the switch but is destroyed in the
// drain.
TEST_F(SceneRunnerTest, FrameRunsItsSixStepsInOrder)
{
    std::vector<std::string> steps;
    std::vector<std::string> work;
    runner.setStepObserver([&](FrameStep s) { steps.push_back(eng::toString(s)); });
    TestScene* first = scene("first");
    runner.start(first);
    h.step();  // the pool's reference of `first` is gone: the runner holds it

    // Made after the first step on purpose: its pool reference then lasts until the drain of frame
    // 2, by which time the runner has been given the scene.
    TestScene* next = scene("next");
    next->onPaint = [&] { work.push_back("paint"); };
    eng::runOnMainThread([&] { work.push_back("queue"); });
    first->addOnce(
        "timer", [&](float) { work.push_back("timer"); }, 0);
    first->run(eng::CallFunc::create([&, next] {
        work.push_back("action");
        runner.replace(next);
    }));
    // Drop what frame 1 and the start recorded, so that the expectations describe frame 2 alone.
    h.sceneLog().clear();
    destroyed.clear();
    steps.clear();
    h.step();

    EXPECT_EQ(steps, (std::vector<std::string>{"input", "scheduler", "actions", "switch", "paint", "drain"}));
    EXPECT_EQ(work, (std::vector<std::string>{"queue", "timer", "action", "paint"}));
    EXPECT_EQ(lines({{first, "first"}, {next, "next"}}),
              (std::vector<std::string>{"first.exitStart@2:switch", "first.exit@2:switch", "first.cleanup@2:switch",
                                        "next.enter@2:switch", "next.enterFinished@2:switch"}));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"first@2:drain"}));
    EXPECT_EQ(runner.currentStep(), FrameStep::None);
}

// With no scene running, start does not wait for a switch step: the scene enters in frame 0,
// outside any step, and its timers already run in frame 1.
TEST_F(SceneRunnerTest, FirstSceneRunsAtOnceAndCountsFromTheFirstFrame)
{
    EXPECT_EQ(h.runningScene(), nullptr);
    TestScene* first = scene("first");
    first->tickEveryFrame();
    runner.start(first);
    EXPECT_EQ(h.runningScene(), first);
    EXPECT_TRUE(first->isRunning());
    EXPECT_EQ(lines({{first, "first"}}),
              (std::vector<std::string>{"first.enter@0:none", "first.enterFinished@0:none"}));
    h.step(3);
    EXPECT_EQ(first->ticks, (std::vector<unsigned long long>{1, 2, 3}));
    EXPECT_EQ(first->contentSize(), eng::Size(320, 480));
}

// Where in frame 5 the replacement is requested, and the frame it applies in.
struct RequestCase {
    const char* name;
    FrameStep requestedAt;
    // Equal to the requesting frame when the request precedes the switch step, otherwise one
    // later.
    unsigned long long appliedIn;
};

void PrintTo(const RequestCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already derives from Test, so the parameter comes from the interface class;
// TestWithParam would add a second Test base.
class RequestTable : public SceneRunnerTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestTable, ReplacementAppliesAtTheSwitchStepOfTheRequestingFrameOrTheNext)
{
    const RequestCase& row = GetParam();
    TestScene* old = scene("old");
    TestScene* next = scene("next");
    // Keeps the scene alive through four frames in which neither the runner nor a parent holds it.
    eng::Ref<TestScene> keepNext = next;
    runner.start(old);
    // Frames 1 to 4 pass here, so whatever is set up below happens in frame 5.
    h.step(4);
    auto request = [&] { runner.replace(next); };
    switch (row.requestedAt) {
        case FrameStep::Input:
            eng::runOnMainThread(request);
            break;
        case FrameStep::Scheduler:
            old->addOnce(
                "request", [&](float) { request(); }, 0);
            break;
        case FrameStep::Actions:
            old->run(eng::CallFunc::create(request));
            break;
        case FrameStep::SceneSwitch: {
            // From a callback of the switch in frame 5: the entering scene's.
            TestScene* mid = scene("mid");
            mid->onEnterHook = request;
            // The scene is captured by value because this block, and its local variable, are gone
            // by the time the action runs.
            old->run(eng::CallFunc::create([&, mid] { runner.replace(mid); }));
            break;
        }
        // Paint and drain have no callback to hook into as the others do, so the step observer
        // makes the request, limited to frame 5 so that it is made in one frame.
        default:
            runner.setStepObserver([&](FrameStep s) {
                if (h.frameIndex() == 5 && s == row.requestedAt) request();
            });
    }
    // Frames 5 to 7, one more than the latest expected switch.
    h.step(3);
    auto log = lines({{next, "next"}});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "next.enter@" + std::to_string(row.appliedIn) + ":switch");
}

INSTANTIATE_TEST_SUITE_P(SceneRunner, RequestTable,
                         ::testing::Values(RequestCase{"fromTheInputStep", FrameStep::Input, 5},
                                           RequestCase{"fromATimer", FrameStep::Scheduler, 5},
                                           RequestCase{"fromAnAction", FrameStep::Actions, 5},
                                           RequestCase{"fromTheSwitchStep", FrameStep::SceneSwitch, 6},
                                           RequestCase{"fromThePaintWalk", FrameStep::Paint, 6},
                                           RequestCase{"fromTheDrain", FrameStep::Drain, 6}),
                         eng::test::RowName());

// Both requests come before frame 1, and the switch there uses the second. The dropped scene never
// enters and dies in the same drain as the old one.
TEST_F(SceneRunnerTest, TheLastRequestOfAFrameWins)
{
    TestScene* old = scene("old");
    runner.start(old);
    runner.replace(scene("dropped"));
    TestScene* kept = scene("kept");
    runner.replace(kept);
    h.step();
    EXPECT_EQ(h.runningScene(), kept);
    // Both entries come from one drain, and their order within it is not part of the check.
    std::sort(destroyed.begin(), destroyed.end());
    EXPECT_EQ(destroyed, (std::vector<std::string>{"dropped@1:drain", "old@1:drain"}));
}

// ClearController's frame table: O asks in frame N = 5 for a transition
// scene C whose 0.5 s timer (added in its init, counting from its enter)
// builds the target M and cross-fades to it.
struct Clear : TestScene {
    std::function<void()> jump;
    bool init(std::function<void()> onTimer)
    {
        jump = std::move(onTimer);
        if (!TestScene::init("C")) return false;
        addOnce(
            "jump", [this](float) { jump(); }, 0.5f);
        return true;
    }
};

// At 60 frames a second a 0.2 s fade takes 12 frames and the 0.5 s timer 30. The first fade
// therefore runs from frame 5 to 17, C's timer fires in frame 5 + 30 = 35, and the second fade
// runs from 35 to 47.
TEST_F(SceneRunnerTest, CrossFadesFollowTheTransitionSceneFrameTable)
{
    TestScene* o = scene("O");
    o->tickEveryFrame();
    runner.start(o);
    // Weak, so that watching the scene does not keep it alive past its expected destruction.
    eng::WeakRef<TestScene> weakO = o;
    Clear* c = nullptr;
    TestScene* m = nullptr;
    std::string mInit;
    std::map<unsigned long long, std::string> runningType;
    std::map<unsigned long long, bool> touches;

    // Added before frame 1: 0.07 s is reached in frame 5 (83,333 µs).
    o->addOnce(
        "ask",
        [&](float) {
            // This inner function is stored in C and runs 30 frames later, after the outer
            // callback has returned. Its reference captures stay valid because they refer to
            // variables of the test body, which is still stepping frames.
            c = eng::make<Clear>([&] {
                m = scene("M");
                m->tickEveryFrame();
                mInit = std::to_string(h.frameIndex()) + ":" + eng::toString(runner.currentStep());
                runner.replaceWithFade(0.2f, m);
            });
            runner.replaceWithFade(0.2f, c);
        },
        0.07f);
    bool oAliveAtPaint17 = false;
    std::vector<unsigned long long> oTicks;
    // Looks between the switch and the drain of frame 17, when O has exited but still exists. Its
    // ticks are copied here because the scene is gone once the loop ends.
    runner.setStepObserver([&](FrameStep s) {
        if (h.frameIndex() == 17 && s == FrameStep::Paint) {
            oAliveAtPaint17 = static_cast<bool>(weakO);
            if (weakO) oTicks = weakO->ticks;
        }
    });
    h.sceneLog().clear();
    for (int i = 0; i < 50; ++i) {
        h.step();
        Scene* running = h.runningScene();
        // Null has to be tested first: c and m are null until their callbacks run, and an absent
        // scene would otherwise be reported as C.
        runningType[h.frameIndex()] = running == nullptr                                       ? "none"
                                      : dynamic_cast<eng::FadeTransition*>(running) != nullptr ? "fade"
                                      : running == c                                           ? "C"
                                      : running == m                                           ? "M"
                                                                                               : "O";
        touches[h.frameIndex()] = runner.touchesEnabled();
    }
    // Both are set inside timer callbacks, so stop here if either never fired; m is dereferenced
    // below.
    ASSERT_NE(c, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(
        lines({{o, "O"}, {c, "C"}, {m, "M"}}),
        (std::vector<std::string>{"C.enter@5:switch", "O.exitStart@5:switch",                              // T1 starts
                                  "O.exit@17:switch", "O.cleanup@17:switch", "C.enterFinished@17:switch",  // T1 ends
                                  "M.enter@35:switch", "C.exitStart@35:switch",                            // T2 starts
                                  "C.exit@47:switch", "C.cleanup@47:switch", "M.enterFinished@47:switch"}));
    EXPECT_EQ(mInit, "35:scheduler");
    EXPECT_EQ(destroyed, (std::vector<std::string>{"O@17:drain", "C@47:drain"}));
    EXPECT_TRUE(oAliveAtPaint17);
    // The type is sampled after each frame, so a frame whose switch starts a fade already counts
    // as "fade" and one whose switch ends it no longer does. Touches are off for exactly those
    // frames.
    for (unsigned long long f = 1; f <= 50; ++f) {
        std::string want = f < 5 ? "O" : f < 17 ? "fade" : f < 35 ? "C" : f < 47 ? "fade" : "M";
        EXPECT_EQ(runningType[f], want) << "frame " << f;
        EXPECT_EQ(touches[f], want != "fade") << "frame " << f;
    }
    // The outgoing scene runs on until its exit; the incoming one counts
    // from the frame after its enter.
    ASSERT_EQ(oTicks.size(), 17u);
    EXPECT_EQ(oTicks.back(), 17u);
    EXPECT_EQ(m->ticks.front(), 36u);
}

// Fade length: columns name, frames per second, seconds, frames from the
// start (frame 1) to the end.
struct FadeCase {
    const char* name;
    int fps;
    float seconds;
    // Seconds times frames per second, as in 0.2 * 30 = 6, but at least 1: a fade of zero length
    // starts in one switch step and ends in the next frame's.
    unsigned long long framesToEnd;
};

void PrintTo(const FadeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FadeTable : public SceneRunnerTest, public ::testing::WithParamInterface<FadeCase> {};

// The request is made before frame 1, so the fade starts there and the 0.2 s row at 60 frames a
// second ends in frame 1 + 12 = 13.
TEST_P(FadeTable, FadeEndsInTheFrameItsTimeHasElapsed)
{
    const FadeCase& row = GetParam();
    runner.setFrameInterval(1.0 / row.fps);
    TestScene* old = scene("old");
    TestScene* next = scene("next");
    runner.start(old);
    runner.replaceWithFade(row.seconds, next);
    h.step();
    EXPECT_NE(runner.transition(), nullptr);
    EXPECT_EQ(runner.transition()->outgoing(), old);
    EXPECT_EQ(runner.transition()->incoming(), next);
    // One frame past the expected end. The logged frame number, not the count of steps, shows when
    // the fade finished.
    h.step(static_cast<int>(row.framesToEnd) + 1);
    auto log = lines({{next, "next"}});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "next.enterFinished@" + std::to_string(1 + row.framesToEnd) + ":switch");
}

INSTANTIATE_TEST_SUITE_P(SceneRunner, FadeTable,
                         ::testing::Values(FadeCase{"pointTwoAt60", 60, 0.2f, 12}, FadeCase{"halfAt60", 60, 0.5f, 30},
                                           FadeCase{"pointTwoAt30", 30, 0.2f, 6},
                                           FadeCase{"zeroEndsInTheNextFrame", 60, 0.0f, 1}),
                         eng::test::RowName());

// The outgoing scene is painted before the incoming one, from the fade's first frame on. Six of
// its twelve frames later the progress is 0.5.
TEST_F(SceneRunnerTest, FadeIsPaintedWithBothScenesAndReportsProgress)
{
    TestScene* old = scene("old");
    TestScene* next = scene("next");
    std::vector<std::string> painted;
    old->onPaint = [&] { painted.push_back("old"); };
    next->onPaint = [&] { painted.push_back("next"); };
    runner.start(old);
    runner.replaceWithFade(0.2f, next);
    h.step();
    EXPECT_EQ(painted, (std::vector<std::string>{"old", "next"}));
    h.step(6);
    EXPECT_FLOAT_EQ(runner.transition()->progress(), 0.5f);
}

// A replacement requested after frame 4 does not cut the fade short. In frame 13 the incoming
// scene first gets its enterFinished, then leaves again within the same switch step, so it still
// goes through the whole sequence of events.
TEST_F(SceneRunnerTest, RequestDuringAFadeWaitsForItsEnd)
{
    TestScene* old = scene("old");
    TestScene* next = scene("next");
    TestScene* later = scene("later");
    eng::Ref<TestScene> keepLater = later;
    runner.start(old);
    runner.replaceWithFade(0.2f, next);
    h.step(4);  // the fade started in frame 1
    runner.replace(later);
    h.step(10);
    EXPECT_EQ(lines({{next, "next"}, {later, "later"}}),
              (std::vector<std::string>{"next.enter@1:switch", "next.enterFinished@13:switch",
                                        "next.exitStart@13:switch", "next.exit@13:switch", "next.cleanup@13:switch",
                                        "later.enter@13:switch", "later.enterFinished@13:switch"}));
    EXPECT_EQ(h.runningScene(), later);
}

TEST_F(SceneRunnerTest, ANodesTimersCountOnlyWhileRunning)
{
    TestScene* root = scene("root");
    runner.start(root);
    // Held by the test because the child has no parent at first and again after each remove.
    eng::Ref<eng::Node> child = eng::Node::create();
    std::vector<unsigned long long> ticks;
    child->addTimer(
        "t", [&](float) { ticks.push_back(h.frameIndex()); }, 0);
    h.step(2);
    EXPECT_TRUE(ticks.empty());  // not running: paused
    root->addOnce(
        "add", [&](float) { root->add(child.get()); }, 0);  // fires in frame 3
    // The child joins during the scheduler step of frame 3, too late for its own timer to run
    // there, so the first tick is in frame 4.
    h.step(2);
    EXPECT_EQ(ticks, (std::vector<unsigned long long>{4}));
    root->remove(child.get(), false);  // kept, paused
    h.step(2);
    EXPECT_EQ(ticks, (std::vector<unsigned long long>{4}));
    root->add(child.get());  // between frames 6 and 7
    h.step();
    EXPECT_EQ(ticks, (std::vector<unsigned long long>{4, 7}));
    root->remove(child.get(), true);  // cleaned up: the timer is gone
    root->add(child.get());
    h.step();
    EXPECT_EQ(ticks, (std::vector<unsigned long long>{4, 7}));
}

// Sixty halted steps of 1/60 s move the wall clock by 1,000,000 microseconds, while the frame
// number stays at 3 and no timer fires. After resuming, the next frame is 4 and the missed time
// brings no extra ticks.
TEST_F(SceneRunnerTest, HaltedStepsMoveTheClocksButRunNoFrame)
{
    TestScene* s = scene("s");
    s->tickEveryFrame();
    runner.start(s);
    h.step(3);
    const auto wall = eng::Clock::shared().wallNow().micros();
    runner.halt();
    EXPECT_TRUE(runner.isHalted());
    h.step(60);
    EXPECT_EQ(h.frameIndex(), 3u);
    EXPECT_EQ(eng::Clock::shared().wallNow().micros(), wall + 1000000);
    EXPECT_EQ(s->ticks.size(), 3u);
    runner.resume();
    h.step();
    EXPECT_EQ(s->ticks, (std::vector<unsigned long long>{1, 2, 3, 4}));
}

// At 1/30 s a frame lasts 33333 whole microseconds, and advancing by one second runs 30 frames.
TEST_F(SceneRunnerTest, FrameIntervalChangesFromTheNextFrame)
{
    h.step();
    runner.setFrameInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(runner.frameInterval(), 1.0 / 30);
    const auto before = h.nowMicros();
    h.step();
    EXPECT_EQ(h.nowMicros() - before, 33333);
    EXPECT_EQ(h.advance(1.0), 30);
}

// Calling end is a request like a replacement: the scene stays the running one until the switch
// step of the next frame and is destroyed in that frame's drain.
TEST_F(SceneRunnerTest, EndLetsTheSceneExitAtTheSwitchStep)
{
    TestScene* s = scene("s");
    runner.start(s);
    runner.end();
    EXPECT_EQ(h.runningScene(), s);
    h.step();
    EXPECT_EQ(h.runningScene(), nullptr);
    EXPECT_EQ(lines({{s, "s"}}),
              (std::vector<std::string>{"s.enter@0:none", "s.enterFinished@0:none", "s.exitStart@1:switch",
                                        "s.exit@1:switch", "s.cleanup@1:switch"}));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"s@1:drain"}));
    int queued = 0;
    eng::runOnMainThread([&] { ++queued; });
    h.step();  // frames still run without a scene
    EXPECT_EQ(queued, 1);
}

TEST_F(SceneRunnerTest, ExitRequestStopsTheHarnessStepping)
{
    runner.start(scene("s"));
    h.step(2);
    runner.requestExit();
    EXPECT_TRUE(runner.exitRequested());
    // The harness returns the number of frames it ran, here none of the five.
    EXPECT_EQ(h.step(5), 0);
    EXPECT_EQ(h.frameIndex(), 2u);
}

// The runner is shared by the whole process, so reset has to bring back every one of these
// settings.
TEST_F(SceneRunnerTest, DrawingSettingsAreStoredAndReset)
{
    EXPECT_EQ(runner.projection(), eng::Projection::Default3D);
    runner.setProjection(eng::Projection::TwoD);
    runner.setShowsStats(true);
    runner.setDepthTest(true);
    EXPECT_EQ(runner.projection(), eng::Projection::TwoD);
    EXPECT_TRUE(runner.showsStats());
    EXPECT_TRUE(runner.depthTest());
    runner.reset();
    EXPECT_EQ(runner.projection(), eng::Projection::Default3D);
    EXPECT_FALSE(runner.showsStats());
    EXPECT_FALSE(runner.depthTest());
}

// At double speed 0.2 s pass in 0.1 s of frame time, which is 6 frames, so the fade that starts in
// frame 1 ends in frame 7 instead of 13.
TEST_F(SceneRunnerTest, TimeScaleAppliesToTheFade)
{
    eng::Scheduler::shared().setTimeScale(2.0f);
    TestScene* next = scene("next");
    runner.start(scene("old"));
    runner.replaceWithFade(0.2f, next);
    h.step(7);
    EXPECT_EQ(lines({{next, "next"}}).back(), "next.enterFinished@7:switch");
}

// A scene still running when the process exits: on its way out it uses
// services that were first used after the runner was made, so they would be
// destroyed before the runner if they were destroyed at all.
struct ExitProbe : Scene {
    // Leaves an observer, a repeating timer and a long wait behind. The wait lasts ten seconds and
    // the test runs a single frame, so an action is still pending when cleanup begins.
    bool init()
    {
        if (!Scene::init()) return false;
        eng::Animations::shared().remove("exit-probe");
        eng::Notifications::shared().observe(this, "exit-probe", [](eng::Object*) {});
        addTimer(
            "probe", [](float) {}, 1.0f);
        run(eng::Wait::create(10.0f));
        return true;
    }
    // Counts after the base class has cleaned up; the printed 0 shows that the wait was removed by
    // then.
    void cleanup() override
    {
        Scene::cleanup();
        std::fprintf(stderr, "probe cleaned up with %zu actions left\n",
                     eng::Actions::shared().runningFor(this).size());
    }
    // Prints last, so the line appears only if the calls into the services returned.
    ~ExitProbe() override
    {
        eng::Notifications::shared().forgetAll(this);
        eng::Animations::shared().remove("exit-probe");
        eng::Textures::shared().dropAll();
        std::fprintf(stderr, "probe destroyed\n");
    }
};

// Uses no fixture, so the runner is driven directly and nothing but the process exit ends the
// scene.
TEST(SceneRunnerExitDeathTest, AProcessExitingWithASceneRunningEndsAndDestroysItFirst)
{
    // This style starts the test program afresh for the child instead of carrying on from a fork,
    // so singletons used by earlier tests do not leak into the exit order being checked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit destroys static objects, which abort or _exit would not do. The two lines expected
    // on stderr must be adjacent and in this order: cleaned up, then destroyed.
    EXPECT_EXIT(
        {
            SceneRunner& runner = SceneRunner::shared();
            runner.start(eng::make<ExitProbe>());
            runner.frame();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "probe cleaned up with 0 actions left\nprobe destroyed\n");
}

}  // namespace
