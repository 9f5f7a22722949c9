/*
 * Checks the mutex between real threads: it must keep a shared counter exact and must report Busy
 * to a thread that tries a lock held by another.
 */
#include "engine/platform/Mutex.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {

using eng::LockResult;
using eng::MutexKind;

TEST(MutexThreaded, GuardsACounterAcrossThreads)
{
    eng::Mutex mutex;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                std::lock_guard<eng::Mutex> lock(mutex);
                ++counter;
            }
        });
    }
    for (auto& t : threads) t.join();
    // 4 threads times 20000 increments; a lost update would leave the sum lower.
    EXPECT_EQ(counter, 80000);
}

TEST(MutexThreaded, TryLockFromAnotherThreadWhileHeldIsBusy)
{
    for (MutexKind kind : {MutexKind::Normal, MutexKind::Recursive, MutexKind::ErrorChecking}) {
        eng::Mutex mutex(kind);
        ASSERT_EQ(mutex.lock(), LockResult::Ok);
        LockResult seen = LockResult::Ok;
        // Tried from a second thread because the owner of a recursive mutex may lock it again.
        std::thread other([&] { seen = mutex.tryLock(); });
        other.join();
        EXPECT_EQ(seen, LockResult::Busy);
        EXPECT_EQ(mutex.unlock(), LockResult::Ok);
    }
}

}  // namespace
