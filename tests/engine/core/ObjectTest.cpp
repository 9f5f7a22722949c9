/*
 * Exercises the lifetime rules of reference-counted engine objects: creation through make(),
 * release by the autorelease pool, strong and weak references, and what happens when an object
 * dies while still registered somewhere. Counted's destructor adds to one file-wide counter that
 * the fixture resets before each test, so a test can tell exactly when an object died. Stepping a
 * frame through the harness drains the pool, which is what ends the life of an object nobody else
 * holds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Notifications.h"
#include "engine/core/Object.h"
#include "engine/core/Scheduler.h"
#include "support/Harness.h"
#include "support/TableTest.h"

namespace {

int destroyed = 0;

struct Counted : eng::Object {
    bool init() { return true; }
    // The flag lets a test make init() fail, so that make() has an object to destroy before it
    // returns null.
    bool init(bool ok) { return ok; }
    ~Counted() override { ++destroyed; }
};

// Members without initialisers: create() must value-initialise them.
struct Zeroed : eng::Object {
    int number;
    double real;
    eng::Object* pointer;
    bool flag;
    bool init() { return true; }
};

class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override { destroyed = 0; }
    eng::test::Harness h;
};

TEST_F(ObjectTest, CreateReturnsNullAndDestroysWhenInitFails)
{
    EXPECT_EQ(eng::make<Counted>(false), nullptr);
    EXPECT_EQ(destroyed, 1);
    // The failed object must not be left in the pool, or a later drain would release something
    // already destroyed.
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), 0u);
}

TEST_F(ObjectTest, CreateValueInitialisesMembers)
{
    Zeroed* z = eng::make<Zeroed>();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->number, 0);
    EXPECT_EQ(z->real, 0.0);
    EXPECT_EQ(z->pointer, nullptr);
    EXPECT_FALSE(z->flag);
}

TEST_F(ObjectTest, AutoreleasedObjectLivesUntilTheFrameEnds)
{
    Counted* c = eng::make<Counted>();
    // The single reference is the pool's, so the drain during step() takes the count to zero.
    EXPECT_EQ(c->useCount(), 1u);
    EXPECT_TRUE(eng::AutoreleasePool::shared().contains(c));
    h.step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, RefKeepsAnObjectPastTheDrain)
{
    // The pool holds one reference and kept adds a second; the drain removes the pool's, so the
    // count reads 1 after the step.
    eng::Ref<Counted> kept = eng::make<Counted>();
    h.step();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(kept->useCount(), 1u);
    eng::Ref<Counted> copy = kept;
    EXPECT_EQ(kept->useCount(), 2u);
    kept.reset();
    EXPECT_EQ(destroyed, 0);
    copy = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, WeakRefReadsNullOnceTheObjectIsGone)
{
    // new starts the count at 1 without involving the pool, so the release() below is the last one
    // and destroys the object at once.
    auto* c = new Counted();
    eng::WeakRef<Counted> weak = c;
    eng::WeakRef<Counted> copy = weak;
    eng::WeakRef<Counted> assigned;
    assigned = copy;
    EXPECT_EQ(weak.get(), c);
    c->release();
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(assigned);
}

TEST_F(ObjectTest, WeakRefOutlivingItsObjectAndTheReverse)
{
    auto* a = new Counted();
    {
        eng::WeakRef<Counted> shortLived = a;
    }
    eng::WeakRef<Counted> weak = a;
    a->release();
    weak = nullptr;  // the anchor is freed with the last weak reference
    auto* b = new Counted();
    weak = b;
    EXPECT_TRUE(weak);
    b->release();
    EXPECT_FALSE(weak);
}

TEST_F(ObjectTest, DrainReleasesObjectsAutoreleasedByDestructors)
{
    struct Chain : eng::Object {
        bool init() { return true; }
        // Runs while the pool is draining and puts a new object into it, so drain() has to go on
        // until nothing is left.
        ~Chain() override { eng::make<Counted>(); }
    };
    eng::make<Chain>();
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), 0u);
}

// Registrations that outlive their object: (name, what names the object,
// the line the debug build stops with).
struct LeftoverRow {
    std::string name;
    std::function<void(eng::Object*)> leaveBehind;
    std::string message;
};

class ObjectDeathTest : public ObjectTest, public ::testing::WithParamInterface<LeftoverRow> {};

TEST_P(ObjectDeathTest, DestroyingAnObjectStillNamedStopsADebugBuild)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is in debug builds only";
#else
    // The threadsafe style re-executes the test binary for the child process instead of carrying
    // on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto* object = new Counted();
            GetParam().leaveBehind(object);
            delete object;  // bypasses the scheduler's reference on purpose
        },
        GetParam().message);
#endif
}

TEST_P(ObjectDeathTest, AnObjectThatForgotItsRegistrationsGoesQuietly)
{
    auto* object = new Counted();
    GetParam().leaveBehind(object);
    eng::Notifications::shared().forgetAll(object);
    eng::Scheduler::shared().removeAllFor(object);  // drops the scheduler's reference too
    // Each row registers with only one of the two services, so one of the cleanups above finds
    // nothing to remove. What remains is the reference from new.
    object->release();
    EXPECT_EQ(destroyed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, ObjectDeathTest,
    ::testing::Values(
        LeftoverRow{"observer",
                    [](eng::Object* o) { eng::Notifications::shared().observe(o, "leftover", [](eng::Object*) {}); },
                    "destroyed while the notification centre still has an observer for it"},
        LeftoverRow{"timer",
                    [](eng::Object* o) {
                        eng::Scheduler::shared().addTimer(
                            o, "leftover", [](float) {}, 1.0f);
                    },
                    "destroyed while the scheduler still has an entry for it"},
        LeftoverRow{"update", [](eng::Object* o) { eng::Scheduler::shared().addUpdate(o, 0, [](float) {}); },
                    "destroyed while the scheduler still has an entry for it"}),
    eng::test::RowName());

}  // namespace
