/*
 * Checks how a list owns, finds, removes and reorders its elements. Lists and boxed numbers come
 * from factories whose reference belongs to the autorelease pool, so a test that steps a frame
 * must hold its own reference to what it still uses. Most tests build a list from plain numbers,
 * change it and compare the values read back in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Int.h"
#include "engine/core/List.h"
#include "engine/core/Text.h"
#include "support/Harness.h"

namespace {

class ListTest : public ::testing::Test {
protected:
    eng::test::Harness h;

    static std::vector<long long> values(const eng::List* list)
    {
        std::vector<long long> out;
        // The cast is unchecked, so this helper is only for lists that hold nothing but Int.
        for (eng::Object* o : *list) out.push_back(static_cast<eng::Int*>(o)->value());
        return out;
    }
    static eng::List* numbers(std::initializer_list<long long> vs)
    {
        eng::List* list = eng::List::create();
        for (long long v : vs) list->push(eng::Int::create(v));
        return list;
    }
};

TEST_F(ListTest, RetainsItsElements)
{
    eng::List* list = eng::List::create();
    eng::WeakRef<eng::Int> weak;
    {
        eng::Int* boxed = eng::Int::create(1);
        weak = boxed;
        list->push(boxed);
        // One reference belongs to the pool and one to the list.
        EXPECT_EQ(boxed->useCount(), 2u);
    }
    // The list itself is also held by the pool, so without this reference the step below would
    // destroy it along with its element.
    eng::Ref<eng::List> keep = list;
    h.step();  // the pool's reference of the Int is gone, the list's is not
    EXPECT_TRUE(weak);
    keep->clear();
    EXPECT_FALSE(weak);
}

TEST_F(ListTest, InsertRemoveAndLookup)
{
    eng::List* list = numbers({1, 2, 3});
    eng::Int* zero = eng::Int::create(0);
    list->insert(0, zero);
    list->insert(99, eng::Int::create(4));  // past the end: appended
    EXPECT_EQ(values(list), (std::vector<long long>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->indexOf(zero), 0u);
    EXPECT_EQ(list->indexOf(eng::Int::create(0)), eng::List::npos);  // identity, not value
    EXPECT_TRUE(list->contains(zero));
    EXPECT_EQ(list->at(5), nullptr);
    // The element exists but is an Int; a typed lookup gives null when the type does not match.
    EXPECT_EQ(list->at<eng::Text>(0), nullptr);
    EXPECT_TRUE(list->removeFirst(zero));
    EXPECT_FALSE(list->removeFirst(zero));
    // The list is now {1, 2, 3, 4}: index 1 drops the 2, and popBack drops the 4.
    list->removeAt(1);
    list->popBack();
    EXPECT_EQ(values(list), (std::vector<long long>{1, 3}));
}

TEST_F(ListTest, RemoveEqualRemovesEveryValueMatch)
{
    eng::List* list = eng::List::create();
    for (const char* s : {"lcmd2", "lconnect", "lcmd2", "x"}) list->push(eng::Text::create(s));
    eng::Text* probe = eng::Text::create("lcmd2");
    // The probe is a separate object that was never in the list, so both matches are found by
    // value, unlike indexOf, which compares identity.
    EXPECT_EQ(list->removeEqual(probe), 2u);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE(list->at<eng::Text>(0)->equals("lconnect"));
    EXPECT_TRUE(list->at<eng::Text>(1)->equals("x"));
}

TEST_F(ListTest, ReorderingOperations)
{
    eng::List* list = numbers({5, 1, 4, 2});
    // Index 2 holds the 4; the elements before it shift back by one and keep their order.
    list->moveToFront(2);
    EXPECT_EQ(values(list), (std::vector<long long>{4, 5, 1, 2}));
    list->swap(0, 3);
    EXPECT_EQ(values(list), (std::vector<long long>{2, 5, 1, 4}));
    list->reverse();
    EXPECT_EQ(values(list), (std::vector<long long>{4, 1, 5, 2}));
    list->sort([](eng::Object* a, eng::Object* b) {
        return static_cast<eng::Int*>(a)->value() < static_cast<eng::Int*>(b)->value();
    });
    EXPECT_EQ(values(list), (std::vector<long long>{1, 2, 4, 5}));
}

TEST_F(ListTest, SnapshotAllowsChangesWhileWalking)
{
    eng::List* list = numbers({1, 2, 3});
    std::vector<long long> seen;
    // Walking the list itself would be disturbed by the removal and push below. The snapshot still
    // holds 1, 2, 3, so the added nines are never visited.
    for (eng::Object* o : *list->snapshot()) {
        seen.push_back(static_cast<eng::Int*>(o)->value());
        list->removeFirst(o);  // the snapshot keeps o alive
        list->push(eng::Int::create(9));
    }
    EXPECT_EQ(seen, (std::vector<long long>{1, 2, 3}));
    EXPECT_EQ(values(list), (std::vector<long long>{9, 9, 9}));
}

}  // namespace
