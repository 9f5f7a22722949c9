/*
 * Pins down when the scheduler calls its timers and updates, to the exact frame. A test registers
 * callbacks on Probe targets, steps frames through the harness, and compares the frame numbers and
 * elapsed times the probes recorded. The tests share one scheduler singleton, and the harness
 * member supplies the frames. Where a timer is added decides its first counted frame: added
 * between frames it counts from the next one, and added inside a callback it also waits for the
 * next. The later tests cover removal during the walk and who keeps targets and captured objects
 * alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Scheduler.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

using eng::Scheduler;

struct Probe : eng::Object {
    bool init() { return true; }
    std::vector<unsigned long long> frames;
    std::vector<float> elapsed;
    // Records the frame index beside the time passed in, so entry i of both vectors describes the
    // same call.
    void tick(float dt)
    {
        frames.push_back(eng::Clock::shared().frameIndex());
        elapsed.push_back(dt);
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    eng::test::Harness h;
    Scheduler& scheduler = Scheduler::shared();
};

// Columns: name, frames per second, interval, delay, repeat, frames
// stepped, frames that fire. The timer is added in frame 1.
struct TimerCase {
    const char* name;
    int fps;
    float interval;
    float delay;
    // Counts the calls after the first: 0 fires once, 1 fires twice, and kForever never stops.
    unsigned repeat;
    int frames;
    std::vector<unsigned long long> fires;
};

void PrintTo(const TimerCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimerTable : public ::testing::TestWithParam<TimerCase> {
protected:
    eng::test::Harness h;
};

TEST_P(TimerTable, FiresAtExactFrames)
{
    const TimerCase& c = GetParam();
    eng::Clock::shared().setFramesPerSecond(c.fps);
    // Puts the clock in frame 1 before the timer is added, so frame 2 is the first to count. One
    // second at 60 fps is therefore frames 2 to 61, and the timer fires in 61.
    h.step();
    // A timer with a finite repeat count is removed after its last call, and the scheduler's
    // reference to the target may go with it. This one keeps the probe readable afterwards.
    eng::Ref<Probe> probe = eng::make<Probe>();
    Scheduler::shared().addTimer(probe.get(), &Probe::tick, c.interval, c.repeat, c.delay);
    h.step(c.frames);
    EXPECT_EQ(probe->frames, c.fires);
}

constexpr unsigned kForever = Scheduler::kForever;
// A delay takes the place of the first interval. In delayThenInterval the 1.0 s delay covers 60
// frames and ends in 61, then 0.5 s adds 30 frames each time, giving 91 and 121. At 30 fps half a
// second is 15 frames, so that row fires in 16 and 31.
INSTANTIATE_TEST_SUITE_P(Scheduler, TimerTable,
                         ::testing::Values(TimerCase{"everyFrame", 60, 0, 0, kForever, 3, {2, 3, 4}},
                                           TimerCase{"oneSecond", 60, 1.0f, 0, kForever, 121, {61, 121}},
                                           TimerCase{"onceAfterTenth", 60, 0, 0.1f, 0, 20, {7}},
                                           TimerCase{"onceAfterHalfSecond", 60, 0, 0.5f, 0, 40, {31}},
                                           TimerCase{"onceWithoutDelayNextFrame", 60, 0, 0, 0, 5, {2}},
                                           TimerCase{"halfSecondTwice", 60, 0.5f, 0, 1, 100, {31, 61}},
                                           TimerCase{"delayThenInterval", 60, 0.5f, 1.0f, 2, 200, {61, 91, 121}},
                                           // 0.19 s: 12 frames reach 200,000 µs; the 10,000 µs
                                           // remainder makes the next one come after 11.
                                           TimerCase{"remainderCarried", 60, 0.19f, 0, kForever, 24, {13, 24}},
                                           TimerCase{"thirtyFpsHalfSecond", 30, 0.5f, 0, kForever, 31, {16, 31}},
                                           TimerCase{"thirtyFpsOnceAfterSecond", 30, 0, 1.0f, 0, 40, {31}}),
                         eng::test::RowName());

TEST_F(SchedulerTest, PointThreeSecondsNeverDrifts)
{
    // A plain pointer is enough here: the scheduler retains a target while it has entries, so the
    // probe survives the pool's drain.
    auto* probe = eng::make<Probe>();
    scheduler.addTimer(probe, &Probe::tick, 0.3f);
    h.step(1800);  // 30 s; added before frame 1, so frame 1 is the first to count
    ASSERT_EQ(probe->frames.size(), 100u);
    // 0.3 s is 18 frames at 60 fps, so 1800 frames hold 100 calls. Checking every one, not just
    // the total, would show an error that builds up slowly.
    for (std::size_t i = 0; i < probe->frames.size(); ++i) EXPECT_EQ(probe->frames[i], 18 * (i + 1));
}

TEST_F(SchedulerTest, CallbackGetsTheElapsedTime)
{
    auto* probe = eng::make<Probe>();
    scheduler.addTimer(probe, &Probe::tick, 0.5f);
    h.step(31);
    ASSERT_EQ(probe->elapsed.size(), 1u);
    // The timer fires in frame 30, and its argument is the time since it began counting, not the
    // length of that one frame.
    EXPECT_FLOAT_EQ(probe->elapsed[0], 0.5f);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistrationBeforeTimers)
{
    std::vector<std::string> calls;
    std::vector<eng::Ref<Probe>> probes;
    // Each call makes a separate target and keeps it in probes, so that every entry below belongs
    // to a different object.
    auto probe = [&] {
        probes.emplace_back(eng::make<Probe>());
        return probes.back().get();
    };
    // Registered before all the updates yet expected last, which shows that updates run first
    // whatever the order of registration.
    scheduler.addTimer(
        probe(), "timer", [&](float) { calls.push_back("timer"); }, 0);
    struct Row {
        const char* name;
        int priority;
    };
    for (Row r : {Row{"p1", 1}, Row{"m1", -1}, Row{"z0", 0}, Row{"z0b", 0}, Row{"m5", -5}}) {
        std::string name = r.name;
        // The name is captured by value because the local string is gone by the time the callback
        // runs.
        scheduler.addUpdate(probe(), r.priority, [&calls, name](float) { calls.push_back(name); });
    }
    h.step();
    EXPECT_EQ(calls, (std::vector<std::string>{"m5", "m1", "z0", "z0b", "p1", "timer"}));
}

TEST_F(SchedulerTest, AddingAnExistingTimerOnlyChangesItsInterval)
{
    auto* probe = eng::make<Probe>();
    scheduler.addTimer(probe, &Probe::tick, 1.0f);
    // The same target and method name the same timer, so this replaces 1.0 s with 0.5 s. Had it
    // made a second entry, frame 60 would be recorded twice.
    scheduler.addTimer(probe, &Probe::tick, 0.5f);
    h.step(61);
    EXPECT_EQ(probe->frames, (std::vector<unsigned long long>{30, 60}));
}

TEST_F(SchedulerTest, OnceRemovesItselfAndMayAddItselfAgain)
{
    auto* probe = eng::make<Probe>();
    int calls = 0;
    std::function<void(float)> again = [&](float) {
        ++calls;
        // The finished timer must not block or erase the new one of the same name. 0.1 s is 6
        // frames, so the calls come in frames 6, 12 and 18, and the third adds nothing.
        if (calls < 3) scheduler.addOnce(probe, "again", again, 0.1f);
    };
    scheduler.addOnce(probe, "again", again, 0.1f);
    h.step(6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scheduler.hasTimer(probe, "again"));
    h.step(12);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(scheduler.hasTimer(probe, "again"));
}

TEST_F(SchedulerTest, PausedTargetDoesNotAccumulateAndCountsFromTheFrameAfterResume)
{
    auto* probe = eng::make<Probe>();
    scheduler.addTimer(probe, &Probe::tick, 0.5f);
    h.step(10);  // frames 1-10 count: 166,666 µs
    scheduler.pause(probe);
    EXPECT_TRUE(scheduler.isPaused(probe));
    h.step(100);
    EXPECT_TRUE(probe->frames.empty());
    scheduler.resume(probe);  // between frames 110 and 111
    h.step(20);               // 20 more frames: 499,999 µs in all
    EXPECT_TRUE(probe->frames.empty());
    // The 10 frames before the pause and the 20 after it give 166,666 + 333,333 µs, 1 µs short of
    // the interval, so it takes one more frame to fire.
    h.step();
    EXPECT_EQ(probe->frames, (std::vector<unsigned long long>{131}));
}

TEST_F(SchedulerTest, ResumedDuringAFrameCountsFromTheNext)
{
    auto* probe = eng::make<Probe>();
    auto* driver = eng::make<Probe>();
    // The last argument adds the timer already paused; with an interval of 0 it would otherwise
    // run in every frame.
    scheduler.addTimer(probe, &Probe::tick, 0, kForever, 0, true);
    EXPECT_TRUE(scheduler.isPaused(probe));
    scheduler.addOnce(
        driver, "resume", [&](float) { scheduler.resume(probe); }, 0.05f);  // fires in frame 3
    h.step(5);
    // The resume happens during frame 3, so that frame is not counted for the probe and its first
    // call is in frame 4.
    EXPECT_EQ(probe->frames, (std::vector<unsigned long long>{4, 5}));
}

TEST_F(SchedulerTest, PauseStateGoesWithTheLastEntry)
{
    auto* probe = eng::make<Probe>();
    scheduler.addTimer(probe, &Probe::tick, 0);
    scheduler.pause(probe);
    // Removing the last entry also forgets that the target was paused. If the state stayed, the
    // timer added next would never run.
    scheduler.removeAllFor(probe);
    EXPECT_FALSE(scheduler.isPaused(probe));
    scheduler.addTimer(probe, &Probe::tick, 0);
    h.step(2);
    EXPECT_EQ(probe->frames.size(), 2u);
}

TEST_F(SchedulerTest, TimeScaleMultipliesDt)
{
    auto* probe = eng::make<Probe>();
    scheduler.setTimeScale(2.0f);
    scheduler.addTimer(probe, &Probe::tick, 0.5f);
    h.step(15);
    // Each frame counts double, so 15 frames make up 0.5 s of scaled time, and the callback is
    // given that scaled time.
    EXPECT_EQ(probe->frames, (std::vector<unsigned long long>{15}));
    EXPECT_NEAR(probe->elapsed[0], 0.5f, 1e-5);
}

TEST_F(SchedulerTest, AddedDuringTheTickCountsFromTheNextFrame)
{
    auto* probe = eng::make<Probe>();
    // Nothing but the pool holds this probe at first. The adder has to run in frame 1, before the
    // drain, so that the scheduler can take its own reference.
    auto* late = eng::make<Probe>();
    // The adder fires in frame 1; what it adds counts from frame 2.
    scheduler.addOnce(
        probe, "adder", [&](float) { scheduler.addTimer(late, &Probe::tick, 0); }, 0);
    h.step(3);
    EXPECT_EQ(late->frames, (std::vector<unsigned long long>{2, 3}));
}

TEST_F(SchedulerTest, SelfRemovalInsideCallbackKeepsTargetAlive)
{
    eng::WeakRef<Probe> weak;
    int calls = 0;
    {
        auto* probe = eng::make<Probe>();
        weak = probe;
        // Fires in frame 3, after the pool has dropped make()'s reference.
        scheduler.addOnce(
            probe, "self",
            [&, probe](float) {
                ++calls;
                scheduler.removeAllFor(probe);
                EXPECT_TRUE(weak);  // the scheduler drops it only after the walk
            },
            0.05f);
    }
    h.step(2);
    EXPECT_EQ(calls, 0);
    h.step();
    EXPECT_EQ(calls, 1);
    // With the entry removed and the pool drained long before, the scheduler's reference was the
    // last, and it is dropped by the end of the step.
    EXPECT_FALSE(weak);
}

TEST_F(SchedulerTest, TimerRemovedEarlierInFrameDoesNotFire)
{
    auto* a = eng::make<Probe>();
    auto* b = eng::make<Probe>();
    int bCalls = 0;
    scheduler.addTimer(
        a, "a", [&](float) { scheduler.removeTimer(b, "b"); }, 0);
    // Due in the same frame as a's timer but registered after it, so a's callback removes it just
    // before its turn.
    scheduler.addTimer(
        b, "b", [&](float) { ++bCalls; }, 0);
    h.step(2);
    EXPECT_EQ(bCalls, 0);
}

TEST_F(SchedulerTest, TargetsAreRetainedWhileTheyHaveEntries)
{
    eng::WeakRef<Probe> weak;
    {
        auto* probe = eng::make<Probe>();
        weak = probe;
        scheduler.addTimer(probe, &Probe::tick, 1.0f);
    }
    h.step(2);
    // The pool let go in the first frame, so only the timer's hold on its target explains why the
    // probe is still there.
    EXPECT_TRUE(weak);
    scheduler.removeAll();
    h.step();
    EXPECT_FALSE(weak);
}

TEST_F(SchedulerTest, RemovingManyEntriesKeepsTheOthersInOrderAndFreesWhatTheyCaptured)
{
    // 40 targets with a timer and an update each; every entry captures a
    // token. Three in four are removed one by one, some from a callback.
    constexpr int kTargets = 40;
    std::vector<eng::Ref<Probe>> probes;
    std::vector<eng::WeakRef<Probe>> tokens;
    std::vector<std::string> calls;
    for (int i = 0; i < kTargets; ++i) {
        probes.emplace_back(eng::make<Probe>());
        // The local reference ends with each loop pass, which leaves the pool and the two
        // callbacks capturing the token as its holders.
        eng::Ref<Probe> token = eng::make<Probe>();
        tokens.emplace_back(token.get());
        scheduler.addUpdate(probes.back().get(), 0,
                            [&calls, i, token](float) { calls.push_back("u" + std::to_string(i)); });
        scheduler.addTimer(
            probes.back().get(), "t", [&calls, i, token](float) { calls.push_back("t" + std::to_string(i)); }, 0);
    }
    h.step();  // the pool's references go: the entries hold the tokens
    // Discards the calls of the frame stepped above, in which all 40 targets still ran.
    calls.clear();
    scheduler.addTimer(
        probes[0].get(), "remover",
        [&](float) {
            for (int i = 1; i < kTargets; i += 2) scheduler.removeAllFor(probes[i].get());
        },
        0);
    // Removes 2, 6, 10 and so on between frames. The check that follows comes before any step, so
    // the captured tokens must be freed at once.
    for (int i = 2; i < kTargets; i += 4) scheduler.removeAllFor(probes[i].get());
    for (int i = 2; i < kTargets; i += 4) EXPECT_FALSE(tokens[i]) << i;
    h.step(2);  // the remover runs in the first of these frames
    // The remover is the last timer: the odd ones still run in its frame.
    std::vector<std::string> expected;
    for (const char* kind : {"u", "t"}) {
        for (int i = 0; i < kTargets; ++i) {
            // First frame: the 30 targets not yet removed run, updates before timers. The odd ones
            // are included because their entries come before the remover.
            if (i % 4 != 2) expected.push_back(kind + std::to_string(i));
        }
    }
    // Second frame: only the 10 targets with an index divisible by 4 are left, still in their
    // original order.
    for (int i = 0; i < kTargets; i += 4) expected.push_back("u" + std::to_string(i));
    for (int i = 0; i < kTargets; i += 4) expected.push_back("t" + std::to_string(i));
    EXPECT_EQ(calls, expected);
    for (int i = 0; i < kTargets; ++i) {
        EXPECT_EQ(static_cast<bool>(tokens[i]), i % 4 == 0) << i;
        EXPECT_EQ(scheduler.hasEntries(probes[i].get()), i % 4 == 0) << i;
    }
}

}  // namespace
