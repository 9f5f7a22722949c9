#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Int.h"

namespace {

struct Probe : eng::Object {
    bool init() { return true; }
    std::vector<unsigned long long> frames;
    void tickOnce(float) { frames.push_back(eng::Clock::shared().frameIndex()); }
};

using SchedulerTest = CoreFixture;

// Columns: name, interval, delay, repeat, frames stepped, frames that fire.
struct TimerCase {
    const char* name;
    float interval;
    float delay;
    unsigned repeat;
    int frames;
    std::vector<unsigned long long> fires;
};

class TimerTable : public CoreFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, FiresAtExactFrames)
{
    const TimerCase& c = GetParam();
    step();  // the timer is added in frame 1
    eng::Ref<Probe> probe = eng::make<Probe>();
    eng::Scheduler::shared().addTimer(probe.get(), &Probe::tickOnce, c.interval, c.repeat, c.delay);
    step(c.frames);
    EXPECT_EQ(probe->frames, c.fires);
}

INSTANTIATE_TEST_SUITE_P(
    Scheduler, TimerTable,
    ::testing::Values(TimerCase{"everyFrame", 0, 0, eng::Scheduler::kForever, 3, {2, 3, 4}},
                      TimerCase{"oneSecond", 1.0f, 0, eng::Scheduler::kForever, 121, {61, 121}},
                      TimerCase{"tenthOnce", 0, 0.1f, 0, 20, {7}},
                      TimerCase{"halfSecondTwice", 0.5f, 0, 1, 100, {31, 61}},
                      TimerCase{"pointNineteen", 0.19f, 0, eng::Scheduler::kForever, 24, {13, 25 - 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, PausedTargetDoesNotAccumulate)
{
    auto* probe = eng::make<Probe>();
    eng::Scheduler::shared().addTimer(probe, &Probe::tickOnce, 0.5f);
    step(10);
    eng::Scheduler::shared().pause(probe);
    step(100);
    EXPECT_TRUE(probe->frames.empty());
    eng::Scheduler::shared().resume(probe);
    step(21);  // 9 + 20 frames are 499,999 µs; the 30th counted frame fires
    EXPECT_EQ(probe->frames, (std::vector<unsigned long long>{131}));
}

TEST_F(SchedulerTest, SelfRemovalInsideCallbackKeepsTargetAlive)
{
    auto* probe = eng::make<Probe>();
    probe->retain();
    int calls = 0;
    eng::Scheduler::shared().addTimer(probe, "self", [&](float) {
        ++calls;
        eng::Scheduler::shared().removeTimer(probe, "self");
        EXPECT_GE(probe->useCount(), 1u);
    }, 0);
    step(3);
    EXPECT_EQ(calls, 1);
    probe->release();
}

TEST_F(SchedulerTest, TimerRemovedEarlierInFrameDoesNotFire)
{
    auto* a = eng::make<Probe>();
    auto* b = eng::make<Probe>();
    int bCalls = 0;
    eng::Scheduler::shared().addTimer(a, "a", [&](float) { eng::Scheduler::shared().removeTimer(b, "b"); }, 0);
    eng::Scheduler::shared().addTimer(b, "b", [&](float) { ++bCalls; }, 0);
    step(2);
    EXPECT_EQ(bCalls, 0);
}

}  // namespace
