/*
 * Checks that a map finds, replaces, erases and walks its entries correctly at sizes below and
 * above the point where it starts using an index. Iteration follows insertion order, which has to
 * survive replacing, erasing and clearing. The parameterized tests run the same steps for each
 * size and key kind, comparing the map with plain vectors that model the expected order. Other
 * tests cover the lifetime of values, including one whose destructor writes to the map while it is
 * being cleared. Values start out in the autorelease pool, so a frame step is needed before the
 * map is their only owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Int.h"
#include "engine/core/Map.h"
#include "engine/core/Text.h"
#include "support/Harness.h"
#include "support/TableTest.h"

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
    // text() gives an empty string both for a value of another type and for a missing key, so it
    // cannot tell the two apart.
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
    // Drains the pool's reference to the first value, leaving the map as its only owner; otherwise
    // replacing it could not free it at once.
    h.step();
    EXPECT_TRUE(old);
    map->set("a", eng::Int::create(3));
    EXPECT_FALSE(old);
    std::vector<std::string> order;
    for (const auto& entry : *map) order.push_back(entry.key.name);
    // "a" keeps its first place although its value was set again after "b".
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
    // The second erase of 10 found nothing and must not lower the count again.
    EXPECT_EQ(map->size(), 2u);
    // Removing while walking a copy of the keys.
    for (const eng::MapKey& k : map->keys()) map->erase(k);
    EXPECT_TRUE(map->empty());
}

TEST_F(MapTest, SettingNullErases)
{
    eng::Map* map = eng::Map::create();
    map->set("a", eng::Int::create(1));
    // Null is not stored as a value: setting it removes the key altogether.
    map->set("a", nullptr);
    EXPECT_FALSE(map->has("a"));
}

// Columns: name, how many keys, whether they are strings, the step between
// int keys. Sizes on both sides of the point where a map starts indexing its
// entries; steps that share low bits test the index's spread.
struct SizeCase {
    const char* name;
    int count;
    bool strings;
    long long step;
    // Lets the test framework print the row's name instead of its raw bytes.
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
};

// Runs each test below once per size row and supplies the keys, the walking order and the lookups
// they compare.
class MapSizes : public MapTest, public ::testing::WithParamInterface<SizeCase> {
protected:
    // Keys in a scrambled insertion order.
    std::vector<eng::MapKey> keysInOrder() const
    {
        const SizeCase& c = GetParam();
        std::vector<eng::MapKey> keys;
        for (int i = 0; i < c.count; ++i) {
            // 7919 is prime, so for a count that is not a multiple of it each number from 0 to
            // count - 1 comes up once. With 5 keys the order is 0, 4, 3, 2, 1.
            const long long n = (static_cast<long long>(i) * 7919) % c.count;
            if (c.strings) {
                keys.emplace_back("col_" + std::to_string(n));
            } else {
                // A step of 4096 leaves the low 12 bits of each key zero, so an index that used
                // only those bits would put all keys in one place.
                keys.emplace_back(n * c.step);
            }
        }
        return keys;
    }
    static std::vector<eng::MapKey> walk(const eng::Map* map)
    {
        std::vector<eng::MapKey> out;
        for (auto& e : *map) out.push_back(e.key);
        return out;
    }
    static int valueOf(const eng::Map* map, const eng::MapKey& key)
    {
        auto* v = map->get<eng::Int>(key);
        // -1 marks a missing key, so the tests never store -1 as a value.
        return v ? v->value() : -1;
    }
};

TEST_P(MapSizes, KeepsOrderThroughReplaceEraseAndReinsert)
{
    const std::vector<eng::MapKey> keys = keysInOrder();
    eng::Map* map = eng::Map::create();
    eng::Ref<eng::Map> keep = map;  // past the frame step below
    // Each value is the position of its key in the insertion order, so a lookup that lands on the
    // wrong entry shows up as a wrong number.
    for (std::size_t i = 0; i < keys.size(); ++i) map->set(keys[i], eng::Int::create(static_cast<int>(i)));
    ASSERT_EQ(map->size(), keys.size());
    EXPECT_EQ(walk(map), keys);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(valueOf(map, keys[i]), static_cast<int>(i));
    // Int keys are multiples of a positive step starting at 0, so -1 is never among them.
    EXPECT_FALSE(map->has(GetParam().strings ? eng::MapKey("col_missing") : eng::MapKey(-1)));

    // Replacing keeps the place and releases the old value.
    const std::size_t middle = keys.size() / 2;
    eng::WeakRef<eng::Object> old = map->get(keys[middle]);
    // Once the pool lets go, only the map holds the old value, and the replacement below must free
    // it.
    h.step();
    map->set(keys[middle], eng::Int::create(1000));
    EXPECT_FALSE(old);
    EXPECT_EQ(walk(map), keys);
    EXPECT_EQ(valueOf(map, keys[middle]), 1000);

    // Erasing every third key keeps the rest in order and findable.
    std::vector<eng::MapKey> rest;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i % 3 == 0) {
            EXPECT_TRUE(map->erase(keys[i]));
        } else {
            rest.push_back(keys[i]);
        }
    }
    EXPECT_EQ(walk(map), rest);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The erase test comes first because the middle key may itself be erased: with 300 keys
        // the middle is 150, a multiple of 3, so -1 is expected and not 1000.
        const int expected = i % 3 == 0 ? -1 : (i == middle ? 1000 : static_cast<int>(i));
        EXPECT_EQ(valueOf(map, keys[i]), expected);
    }

    // A key put back goes to the end.
    map->set(keys[0], eng::Int::create(7));
    rest.push_back(keys[0]);
    EXPECT_EQ(walk(map), rest);
    EXPECT_EQ(valueOf(map, keys[0]), 7);
    EXPECT_EQ(map->size(), rest.size());
}

TEST_P(MapSizes, NamedFindsWhatGetFinds)
{
    const std::vector<eng::MapKey> keys = keysInOrder();
    eng::Map* map = eng::Map::create();
    for (std::size_t i = 0; i < keys.size(); ++i) map->set(keys[i], eng::Int::create(static_cast<int>(i)));
    for (const eng::MapKey& key : keys) {
        // An int key is never found by name, even when its digits match.
        const std::string name = key.isInt ? std::to_string(key.number) : key.name;
        // named() must agree with get() for string keys, down to returning the same object.
        EXPECT_EQ(map->named(name), key.isInt ? nullptr : map->get(key)) << name;
    }
    EXPECT_EQ(map->named("col_missing"), nullptr);
    EXPECT_EQ(map->named(""), nullptr);
}

TEST_P(MapSizes, ErasingMostKeysOneByOneKeepsTheRestInOrderAndFindable)
{
    const std::vector<eng::MapKey> keys = keysInOrder();
    eng::Ref<eng::Map> map = eng::Map::create();
    for (std::size_t i = 0; i < keys.size(); ++i) map->set(keys[i], eng::Int::create(static_cast<int>(i)));
    std::vector<eng::MapKey> rest;
    std::vector<eng::MapKey> gone;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Four in five go.
        if (i % 5 == 0) {
            // With 5 keys only position 0 survives and positions 1 to 4 go.
            rest.push_back(keys[i]);
        } else {
            gone.push_back(keys[i]);
        }
    }
    for (std::size_t i = 0; i < gone.size(); ++i) {
        // From both ends towards the middle, so erased entries sit among live ones.
        const eng::MapKey& key = i % 2 == 0 ? gone[i / 2] : gone[gone.size() - 1 - i / 2];
        EXPECT_TRUE(map->erase(key));
        // Erasing again right away must find nothing, even while the slot of the erased entry may
        // still be there.
        EXPECT_FALSE(map->erase(key));
        EXPECT_EQ(map->size(), keys.size() - i - 1);
    }
    EXPECT_EQ(walk(map.get()), rest);
    // The key copy and the iterator must skip erased entries in the same way.
    EXPECT_EQ(map->keys(), rest);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(valueOf(map.get(), keys[i]), i % 5 == 0 ? static_cast<int>(i) : -1);
        if (!keys[i].isInt) EXPECT_EQ(map->named(keys[i].name), map->get(keys[i]));
    }
    // Put back, they follow the survivors in the order they came back.
    for (const eng::MapKey& key : gone) map->set(key, eng::Int::create(-2));
    std::vector<eng::MapKey> all = rest;
    all.insert(all.end(), gone.begin(), gone.end());
    EXPECT_EQ(walk(map.get()), all);
    EXPECT_EQ(map->size(), keys.size());
    EXPECT_EQ(valueOf(map.get(), gone.front()), -2);
}

// The limit itself and one more than it put the same steps on both sides of the switch from
// scanning to indexing; the larger rows make the index grow.
INSTANTIATE_TEST_SUITE_P(
    Map, MapSizes,
    ::testing::Values(SizeCase{"fewStrings", 5, true, 1},
                      SizeCase{"atTheScanLimit", static_cast<int>(eng::Map::kLinearLimit), true, 1},
                      SizeCase{"justPastTheScanLimit", static_cast<int>(eng::Map::kLinearLimit) + 1, true, 1},
                      SizeCase{"manyStrings", 300, true, 1}, SizeCase{"manyInts", 2000, false, 1},
                      SizeCase{"intsSharingLowBits", 500, false, 4096}),
    eng::test::RowName());

// Adds an entry to a map when it goes, as a value whose destructor files
// something in the container that held it.
class FilesOnDestruction : public eng::Object {
public:
    // Values made here start in the autorelease pool, so their destructor runs only once both the
    // pool and the map have let go.
    static FilesOnDestruction* create(eng::Map* into) { return eng::make<FilesOnDestruction>(into); }
    bool init(eng::Map* into)
    {
        into_ = into;
        return true;
    }
    // Runs in the middle of the map's clear, so the map must accept a new entry at that moment.
    ~FilesOnDestruction() override { into_->set("filed", eng::Int::create(7)); }

private:
    // Not an owning reference: the map holds this object, and owning the map in return would keep
    // both alive for good. The map must therefore outlive it.
    eng::Map* into_ = nullptr;
};

TEST_F(MapTest, AClearedMapRefillsAndFindsEveryKeyAgain)
{
    eng::Ref<eng::Map> map(eng::Map::create());
    // The stored values differ by round, so an entry left over from an earlier round would be
    // noticed.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) map->set("k" + std::to_string(i), eng::Int::create(i + round));
        ASSERT_EQ(map->size(), 300u);
        for (int i = 0; i < 300; ++i) ASSERT_EQ(map->get<eng::Int>("k" + std::to_string(i))->value(), i + round);
        EXPECT_EQ(map->get("k300"), nullptr);
        map->clear();
        EXPECT_TRUE(map->empty());
        // A lookup after the clear must not reach an entry through an index built before it.
        EXPECT_EQ(map->get("k1"), nullptr);
    }
}

TEST_F(MapTest, AnEntryAddedWhileClearingStays)
{
    eng::Ref<eng::Map> map(eng::Map::create());
    for (int i = 0; i < 40; ++i) map->set(i, eng::Int::create(i));
    map->set("last", FilesOnDestruction::create(map.get()));
    h.step();  // only the map holds the value now
    map->clear();
    // The 41 old entries are gone and only the one added by the destructor remains; clear must not
    // wipe it afterwards.
    ASSERT_EQ(map->size(), 1u);
    EXPECT_EQ(map->get<eng::Int>("filed")->value(), 7);
    EXPECT_EQ(map->get(3), nullptr);
}

}  // namespace
