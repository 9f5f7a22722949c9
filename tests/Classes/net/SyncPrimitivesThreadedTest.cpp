/*
 * Exercises the mutex, semaphore, condition and thread wrappers with real threads. Each test joins
 * or waits for its helper thread before checking results, so the plain variables they share are
 * read without a race. No test depends on which thread runs first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "net/Condition.h"
#include "net/MutualExclusion.h"
#include "net/Semaphore.h"
#include "net/ThreadBase.h"

namespace {

TEST(MutualExclusion, RecursiveLocksTwiceAndTryLockSeesOtherHolders)
{
    MutualExclusion r(MutualExclusion::recursive);
    r.Lock();
    EXPECT_TRUE(r.TryLock());
    r.Unlock();
    r.Unlock();

    MutualExclusion m;
    m.Lock();
    // Starts as true so that the false seen later must come from TryLock. The attempt needs a
    // second thread, because it is another holder's lock that has to be refused.
    bool taken = true;
    std::thread other([&] { taken = m.TryLock(); });
    other.join();
    EXPECT_FALSE(taken);
    m.Unlock();
}

TEST(Semaphore, CountsPostsAndWaits)
{
    Semaphore s(1);
    EXPECT_EQ(s.GetValue(), 1);
    EXPECT_TRUE(s.TryWait());
    EXPECT_FALSE(s.TryWait());
    std::thread poster([&] { s.Post(); });
    // The count is zero here, so this returns only once the poster has added one, and it takes
    // that one away again.
    s.Wait();
    poster.join();
    EXPECT_EQ(s.GetValue(), 0);
}

TEST(Condition, SignalWakesAWaiter)
{
    Condition c;
    bool ready = false;
    std::thread signaller([&] {
        c.Lock();
        ready = true;
        c.Signal();
        c.Unlock();
    });
    // The flag is tested under the lock. If the signaller ran first, Wait is skipped and the early
    // signal does no harm; a spurious wake-up just tests again.
    c.Lock();
    while (!ready) c.Wait();
    c.Unlock();
    signaller.join();
    EXPECT_TRUE(ready);
}

struct Stages : ThreadBase {
    int initialiseResult = 0;
    // Each stage stores the incremented value, so the first to run gets 1 and a stage that never
    // ran keeps 0.
    std::atomic<int> order{0};
    int initialised = 0, executed = 0, cleaned = 0;
    // Waits here because the thread calls this struct's overrides and writes its members, which
    // are gone by the time the base destructor runs.
    ~Stages() override { WaitThread(); }
    int Initialise() override
    {
        initialised = ++order;
        return initialiseResult;
    }
    void Execute() override { executed = ++order; }
    void Cleanup() override { cleaned = ++order; }
};

TEST(ThreadBase, RunsTheStagesInOrder)
{
    Stages t;
    t.LaunchThread();
    t.WaitThread();
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.initialised, 1);
    EXPECT_EQ(t.executed, 2);
    EXPECT_EQ(t.cleaned, 3);
}

TEST(ThreadBase, FailedInitialiseSkipsExecuteButCleansUp)
{
    Stages t;
    // A non-zero result means failure: Execute keeps 0 and Cleanup, now the second stage to run,
    // gets 2.
    t.initialiseResult = 1;
    t.LaunchThread();
    t.WaitThread();
    EXPECT_EQ(t.executed, 0);
    EXPECT_EQ(t.cleaned, 2);
}

}  // namespace
