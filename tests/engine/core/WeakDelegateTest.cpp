/*
 * Checks that a weak link to a delegate interface reads the delegate while it lives and null
 * afterwards, without adding to its use count. The link is made from a plain interface pointer,
 * and it keeps hold only of implementers that are also eng::Object; a plain implementer reads null
 * from the start.
 */
#include <gtest/gtest.h>

#include "engine/core/WeakDelegate.h"
#include "support/Harness.h"

namespace {

/// A delegate interface as widgets declare them.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void heard() = 0;
};

/// A screen implementing it: a reference-counted object.
struct Screen : eng::Object, Listener {
    bool init() { return true; }
    void heard() override { ++calls; }
    int calls = 0;
};

/// An implementer that is not a reference-counted object.
struct PlainListener : Listener {
    void heard() override {}
};

class WeakDelegateTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

TEST_F(WeakDelegateTest, ReadsTheDelegateWhileItLives)
{
    eng::Ref<Screen> screen = eng::make<Screen>();
    const unsigned uses = screen->useCount();
    eng::WeakDelegate<Listener> link(screen.get());
    ASSERT_TRUE(link);
    EXPECT_EQ(link.get(), static_cast<Listener*>(screen.get()));
    link->heard();
    EXPECT_EQ(screen->calls, 1);
    EXPECT_EQ(screen->useCount(), uses);  // not retained
}

TEST_F(WeakDelegateTest, ReadsNullOnceTheDelegateIsGone)
{
    // Made with plain new and no Ref, so the one release() below destroys it. The copy is taken
    // before that, which shows that it goes null along with the link it came from.
    auto* screen = new Screen();
    eng::WeakDelegate<Listener> link(screen);
    eng::WeakDelegate<Listener> copy = link;
    screen->release();
    EXPECT_FALSE(link);
    EXPECT_EQ(link.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST_F(WeakDelegateTest, NoneSetAndPlainImplementersReadNull)
{
    eng::WeakDelegate<Listener> none;
    EXPECT_EQ(none.get(), nullptr);
    PlainListener plain;
    eng::WeakDelegate<Listener> notKept(&plain);
    EXPECT_EQ(notKept.get(), nullptr);
    eng::WeakDelegate<Listener> cleared(nullptr);
    EXPECT_FALSE(cleared);
}

}  // namespace
