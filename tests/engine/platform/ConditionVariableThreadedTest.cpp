/*
 * Checks signal, timed wait and broadcast between real threads. The flags and the counter are
 * plain variables guarded by the mutex, so they are read and written only while it is held.
 */
#include "engine/platform/ConditionVariable.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/platform/Mutex.h"

namespace {

TEST(ConditionVariableThreaded, SignalWakesTheWaiterAndTimedWaitRunsOut)
{
    eng::Mutex mutex;
    eng::ConditionVariable changed;
    bool ready = false;
    std::thread worker([&] {
        mutex.lock();
        ready = true;
        changed.signal();
        mutex.unlock();
    });
    mutex.lock();
    // Tests ready before waiting, since the worker may have signalled already. The bound of 50
    // waits makes a lost signal fail the test instead of hanging it.
    for (int i = 0; i < 50 && !ready; ++i) changed.waitFor(mutex, 100);
    EXPECT_TRUE(ready);
    EXPECT_FALSE(changed.waitFor(mutex, 20));  // nobody signals now
    mutex.unlock();
    worker.join();
}

TEST(ConditionVariableThreaded, BroadcastWakesEveryWaiter)
{
    eng::Mutex mutex;
    eng::ConditionVariable go;
    bool open = false;
    int woke = 0;
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            mutex.lock();
            while (!open) go.wait(mutex);
            // wait returns with the mutex held again, so the waiters increment one at a time.
            ++woke;
            mutex.unlock();
        });
    }
    mutex.lock();
    open = true;
    go.broadcast();
    mutex.unlock();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(woke, 3);
}

}  // namespace
