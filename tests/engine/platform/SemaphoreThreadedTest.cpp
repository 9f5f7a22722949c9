/*
 * Checks the semaphore as a handshake between two threads and as a plain counter, including its
 * upper limit.
 */
#include "engine/platform/Semaphore.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

namespace {

using eng::SemaphoreResult;

TEST(SemaphoreThreaded, PostWakesAWaiterOnAnotherThread)
{
    eng::Semaphore ready;
    eng::Semaphore done;
    int shared = 0;
    std::thread worker([&] {
        ASSERT_EQ(ready.wait(), SemaphoreResult::Ok);
        shared = 42;
        ASSERT_EQ(done.post(), SemaphoreResult::Ok);
    });
    // Not a race: the worker is held at ready until the next line, so it cannot have posted done
    // yet.
    EXPECT_EQ(done.tryWait(), SemaphoreResult::WouldBlock);
    ASSERT_EQ(ready.post(), SemaphoreResult::Ok);
    ASSERT_EQ(done.wait(), SemaphoreResult::Ok);
    // The worker writes shared before it posts done, so the returned wait makes 42 visible here.
    EXPECT_EQ(shared, 42);
    worker.join();
}

TEST(SemaphoreThreaded, CountsAndOverflows)
{
    eng::Semaphore counted(2);
    EXPECT_EQ(counted.value(), 2);
    EXPECT_EQ(counted.tryWait(), SemaphoreResult::Ok);
    EXPECT_EQ(counted.tryWait(), SemaphoreResult::Ok);
    EXPECT_EQ(counted.tryWait(), SemaphoreResult::WouldBlock);
    eng::Semaphore full(SEM_VALUE_MAX);
    EXPECT_EQ(full.post(), SemaphoreResult::Overflow);
}

}  // namespace
