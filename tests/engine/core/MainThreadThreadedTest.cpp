/*
 * Checks how work and notifications from other threads reach the main thread. Workers only put
 * items into a queue; stepping a frame drains it on the main thread during the input step, and
 * items queued during that drain wait for the following frame. The last test covers which thread
 * counts as main, a process-wide setting that it has to put back before it ends.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Notifications.h"
#include "engine/scene/SceneRunner.h"
#include "support/Harness.h"

namespace {

struct Probe : eng::Object {
    bool init() { return true; }
    // Observers are registered by target address, so the target removes itself before that address
    // becomes stale.
    ~Probe() override { eng::Notifications::shared().forgetAll(this); }
};

class MainThreadThreadedTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

TEST_F(MainThreadThreadedTest, WorkFromOtherThreadsRunsFifoPerThreadAtTheNextInputStep)
{
    constexpr int kThreads = 4;
    constexpr int kItems = 200;
    // Both vectors are changed only inside the queued items, which run on the main thread, so they
    // need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<eng::FrameStep> steps;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i) {
                eng::runOnMainThread([&, t, i] {
                    seen[t].push_back(i);
                    steps.push_back(eng::SceneRunner::shared().currentStep());
                });
            }
        });
    }
    for (auto& w : workers) w.join();
    // With all workers joined, 4 * 200 = 800 items are waiting and none has run yet.
    EXPECT_EQ(eng::MainThread::pending(), static_cast<std::size_t>(kThreads * kItems));
    h.step();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kItems));
        // Order is promised only within one worker; how the four workers interleave is left open.
        for (int i = 0; i < kItems; ++i) EXPECT_EQ(seen[t][i], i);
    }
    for (eng::FrameStep s : steps) EXPECT_EQ(s, eng::FrameStep::Input);
}

TEST_F(MainThreadThreadedTest, WorkQueuedWhileDrainingWaitsForTheNextFrame)
{
    std::vector<unsigned long long> frames;
    eng::runOnMainThread([&] {
        frames.push_back(h.frameIndex());
        // Joining inside the running item makes sure the second item is queued while the drain is
        // still going on. It also means that queueing must not wait for the drain to finish, or
        // this would hang.
        std::thread([&] { eng::runOnMainThread([&] { frames.push_back(h.frameIndex()); }); }).join();
    });
    h.step();
    EXPECT_EQ(frames, (std::vector<unsigned long long>{1}));
    h.step();
    EXPECT_EQ(frames, (std::vector<unsigned long long>{1, 2}));
}

TEST_F(MainThreadThreadedTest, PostFromAnotherThreadArrivesAtTheNextFrame)
{
    eng::Ref<Probe> target = eng::make<Probe>();  // lives past the drains it is stepped through
    std::vector<unsigned long long> frames;
    eng::Notifications::shared().observe(target.get(), "fromWorker",
                                         [&](eng::Object*) { frames.push_back(h.frameIndex()); });
    h.step(3);
    // The worker's post is only queued, so nothing is delivered until frame 4, the first one after
    // the three already stepped.
    std::thread([] { eng::Notifications::postFromAnyThread("fromWorker"); }).join();
    EXPECT_TRUE(frames.empty());
    h.step();
    EXPECT_EQ(frames, (std::vector<unsigned long long>{4}));
    EXPECT_TRUE(eng::MainThread::isCurrent());
    // Starts as true so that the false expected below can only come from the worker's answer.
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = eng::MainThread::isCurrent(); }).join();
    EXPECT_FALSE(workerIsMain);
}

TEST_F(MainThreadThreadedTest, AskingNeverMakesAWorkerTheMainThread)
{
    // Clears any adoption made earlier, so the fallback to the process's first thread can be
    // tested.
    eng::MainThread::forgetAdoption();
    bool workerIsMain = true;
    std::thread([&] { workerIsMain = eng::MainThread::isCurrent(); }).join();
    EXPECT_FALSE(workerIsMain);
    // Until a thread is adopted, the thread that started the process (the
    // one running the tests) is the main thread, asked before or after.
    EXPECT_TRUE(eng::MainThread::isCurrent());
    std::thread([&] { workerIsMain = eng::MainThread::isCurrent(); }).join();
    EXPECT_FALSE(workerIsMain);

    // Adoption by the thread that runs the engine is what moves it.
    std::thread([&] {
        eng::MainThread::adoptCurrentThread();
        workerIsMain = eng::MainThread::isCurrent();
    }).join();
    EXPECT_TRUE(workerIsMain);
    EXPECT_FALSE(eng::MainThread::isCurrent());
    // The finished worker still counts as the main thread, so this thread must take the role back
    // for the harness and later tests.
    eng::MainThread::adoptCurrentThread();
    EXPECT_TRUE(eng::MainThread::isCurrent());
}

}  // namespace
