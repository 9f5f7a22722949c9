#include "engine/platform/Mutex.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include "support/TableTest.h"

// Not a threaded test: the foreign unlocks below are deliberate misuse,
// which ThreadSanitizer reports by design.
namespace {

using eng::LockResult;
using eng::MutexKind;

// Columns: name, kind, the owner's second lock, an unlock by another thread.
struct KindCase {
    const char* name;
    MutexKind kind;
    LockResult relock;
    LockResult foreignUnlock;
    friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class MutexKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(MutexKinds, RelockAndForeignUnlock)
{
    const KindCase& c = GetParam();
    eng::Mutex mutex(c.kind);
    ASSERT_EQ(mutex.lock(), LockResult::Ok);
    EXPECT_EQ(mutex.lock(), c.relock);
    LockResult foreign = LockResult::Ok;
    std::thread other([&] { foreign = mutex.unlock(); });
    other.join();
    EXPECT_EQ(foreign, c.foreignUnlock);
    if (c.relock == LockResult::Ok) EXPECT_EQ(mutex.unlock(), LockResult::Ok);
    EXPECT_EQ(mutex.unlock(), LockResult::Ok);
    EXPECT_EQ(mutex.tryLock(), LockResult::Ok);
    EXPECT_EQ(mutex.unlock(), LockResult::Ok);
}

// A normal mutex would deadlock on the relock; it is left out.
INSTANTIATE_TEST_SUITE_P(
    Mutex, MutexKinds,
    ::testing::Values(KindCase{"recursive", MutexKind::Recursive, LockResult::Ok, LockResult::NotOwner},
                      KindCase{"errorChecking", MutexKind::ErrorChecking, LockResult::AlreadyOwned,
                               LockResult::NotOwner}),
    eng::test::RowName());

TEST(Mutex, TryLockOfAHeldNormalMutexIsBusy)
{
    eng::Mutex mutex;
    ASSERT_EQ(mutex.lock(), LockResult::Ok);
    EXPECT_EQ(mutex.tryLock(), LockResult::Busy);
    EXPECT_EQ(mutex.unlock(), LockResult::Ok);
}

}  // namespace
