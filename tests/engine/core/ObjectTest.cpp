#include "engine/core/Object.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "support/Harness.h"

namespace {

int destroyed = 0;

struct Counted : eng::Object {
    bool init() { return true; }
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
    EXPECT_EQ(c->useCount(), 1u);
    EXPECT_TRUE(eng::AutoreleasePool::shared().contains(c));
    h.step();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectTest, RefKeepsAnObjectPastTheDrain)
{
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
        ~Chain() override { eng::make<Counted>(); }
    };
    eng::make<Chain>();
    eng::AutoreleasePool::shared().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(eng::AutoreleasePool::shared().size(), 0u);
}

}  // namespace
