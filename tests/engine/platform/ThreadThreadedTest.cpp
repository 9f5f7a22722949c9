/*
 * Checks the thread wrapper's start, join, detach and destructor, and its test for the main
 * thread. Variables captured by reference are declared before the wrapper, so they outlive the
 * thread that writes them.
 */
#include "engine/platform/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/MainThread.h"

namespace {

TEST(ThreadThreaded, RunsJoinsAndKnowsTheMainThread)
{
    eng::MainThread::adoptCurrentThread();
    std::atomic<bool> ranOffMain{false};
    std::thread::id inside;
    eng::Thread thread;
    ASSERT_TRUE(thread.start([&] {
        ranOffMain = !eng::Thread::isMainThread();
        inside = eng::Thread::currentId();
    }));
    EXPECT_FALSE(thread.start([] {}));  // one at a time
    std::thread::id id = thread.id();
    EXPECT_TRUE(thread.join());
    EXPECT_TRUE(ranOffMain);
    // inside is a plain variable; reading it is sound only because join has returned.
    EXPECT_EQ(inside, id);
    EXPECT_NE(inside, eng::Thread::currentId());
    EXPECT_TRUE(eng::Thread::isMainThread());
    EXPECT_FALSE(thread.join());  // nothing left to join
}

TEST(ThreadThreaded, DetachedThreadRunsOnItsOwn)
{
    std::atomic<bool> done{false};
    eng::Thread thread;
    ASSERT_TRUE(thread.start([&] { done = true; }));
    EXPECT_TRUE(thread.detach());
    EXPECT_FALSE(thread.joinable());
    // A detached thread cannot be joined, so the test polls, giving up after 5000 sleeps of one
    // millisecond.
    for (int i = 0; i < 5000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(done);
}

TEST(ThreadThreaded, DestructorJoins)
{
    std::atomic<int> steps{0};
    {
        eng::Thread thread;
        ASSERT_TRUE(thread.start([&] {
            // The delay lets the scope end first, so a 1 afterwards shows that the destructor
            // waited.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            steps = 1;
        }));
    }
    EXPECT_EQ(steps.load(), 1);
}

}  // namespace
