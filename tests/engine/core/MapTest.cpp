#include "engine/core/Map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Int.h"
#include "engine/core/Text.h"
#include "support/Harness.h"

namespace {

class MapTest : public ::testing::Test {
protected:
    eng::test::Harness h;
};

TEST_F(MapTest, IntAndStringKeysAreDistinct)
{
    eng::Map* map = eng::Map::create();
    map->set(5, eng::Int::create(50));
    map->set("5", eng::Text::create("five"));
    EXPECT_EQ(map->get<eng::Int>(5)->value(), 50);
    EXPECT_EQ(map->text("5"), "five");
    EXPECT_EQ(map->text(5), "");  // not text
    EXPECT_EQ(map->get(6), nullptr);
    EXPECT_EQ(map->text("missing"), "");
}

TEST_F(MapTest, SetReplacesInPlaceAndReleasesTheOldValue)
{
    eng::Map* map = eng::Map::create();
    eng::Ref<eng::Map> keep = map;
    eng::WeakRef<eng::Int> old;
    {
        eng::Int* first = eng::Int::create(1);
        old = first;
        map->set("a", first);
    }
    map->set("b", eng::Int::create(2));
    h.step();
    EXPECT_TRUE(old);
    map->set("a", eng::Int::create(3));
    EXPECT_FALSE(old);
    std::vector<std::string> order;
    for (const auto& entry : *map) order.push_back(entry.key.name);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(map->get<eng::Int>("a")->value(), 3);
}

TEST_F(MapTest, WalksInInsertionOrderAndErases)
{
    eng::Map* map = eng::Map::create();
    for (int k : {30, 10, 20}) map->set(k, eng::Int::create(k));
    std::vector<long long> keys;
    for (const eng::MapKey& k : map->keys()) keys.push_back(k.number);
    EXPECT_EQ(keys, (std::vector<long long>{30, 10, 20}));
    EXPECT_TRUE(map->erase(10));
    EXPECT_FALSE(map->erase(10));
    EXPECT_FALSE(map->has(10));
    EXPECT_EQ(map->size(), 2u);
    // Removing while walking a copy of the keys.
    for (const eng::MapKey& k : map->keys()) map->erase(k);
    EXPECT_TRUE(map->empty());
}

TEST_F(MapTest, SettingNullErases)
{
    eng::Map* map = eng::Map::create();
    map->set("a", eng::Int::create(1));
    map->set("a", nullptr);
    EXPECT_FALSE(map->has("a"));
}

}  // namespace
