// Deliberate lock misuse, kept out of the ThreadSanitizer run (which
// reports it as the error it is).
#include <gtest/gtest.h>

#include <functional>

#include "net/MutualExclusion.h"
#include "net/ThreadException.h"

namespace {

int threadCodeOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const ThreadException& e) {
        return e.code();
    }
    return -1;
}

TEST(MutualExclusion, ErrorCheckingReportsMisuse)
{
    MutualExclusion m(MutualExclusion::errorChecking);
    EXPECT_EQ(threadCodeOf([&] { m.Unlock(); }), ThreadException::errMutexNotOwned);
    m.Lock();
    EXPECT_EQ(threadCodeOf([&] { m.Lock(); }), ThreadException::errMutexAlreadyLocked);
    m.Unlock();
}

}  // namespace
