// A role's shop in the state file: everything it holds comes back whole, a
// file saved before the shop was kept loads with an unstocked shop, and a
// malformed shop member makes the file unusable.
#include <gtest/gtest.h>

#include <string>

#include "StateFile.h"
#include "support/TableTest.h"

namespace devserver::test {
namespace {

// Round-trips a role's shop through the state file text and then damages that text. shopWorld
// fills one role's shop with values that differ from an empty shop, and StateFile::encode turns
// the world into the text that the tests work on. The first test decodes it untouched, while the
// others replace one piece of it and check how StateFile::decode takes the result. The edits look
// for exact spellings, spaces and line ends included, so they depend on the layout that encode
// writes.
World shopWorld()
{
    World world;
    Account& account = world.account(0, "02:00:00:00:00:51");
    Role role;
    role.playerId = world.newPlayerId();
    role.name = "Hero";
    RoleShop& shop = role.shop;
    shop.stocked = true;
    shop.treasures = {{1, 2}, {3, 1}};
    shop.fragments = {{1001, 20}, {1004, 7}};
    shop.generic4 = 6;
    shop.generic5 = 2;
    // The entry with 0 left is deliberate: it must come back as an entry and not be dropped as if
    // it were absent.
    shop.goodsLeft = {{2, 3}, {4, 0}};
    shop.mysteryScore = 35;
    shop.rankScore = 60;
    shop.drawn = 12;
    shop.draws = 3;
    shop.progress = {2, 0, 1, 4};
    shop.freeDrawDay = 49561;
    shop.buyDay = 49561;
    shop.actionBuys = 1;
    shop.bagBuys = 2;
    shop.friendBuys = 3;
    // The role is copied into the account here, so the shop has to be filled before this line;
    // later writes through `shop` would change only the local role.
    account.role = role;
    return world;
}

// Relies on the first account of a fresh world having the user id u1. Nothing is checked for null,
// so call it only after the decode is known to have worked. The reference points into `world`.
const RoleShop& shopOf(World& world)
{
    return world.findByUserId("u1")->role->shop;
}

TEST(ShopSaves, EverythingTheShopHoldsComesBackWhole)
{
    const World world = shopWorld();
    std::string why;
    std::optional<World> back = StateFile::decode(StateFile::encode(world), &why);
    ASSERT_TRUE(back) << why;
    // Equal texts cover each value that encode writes. A value that encode left out would be
    // missing from both texts, which is why single fields are checked below as well.
    EXPECT_EQ(StateFile::encode(*back), StateFile::encode(world));
    const RoleShop& shop = shopOf(*back);
    ASSERT_EQ(shop.treasures.size(), 2u);
    EXPECT_EQ(shop.treasures[1].boxId, 3);
    EXPECT_EQ(shop.treasures[0].cnt, 2);
    EXPECT_EQ(shop.fragments, (std::vector<std::pair<int, int>>{{1001, 20}, {1004, 7}}));
    EXPECT_EQ(shop.goodsLeft, (std::map<int, int>{{2, 3}, {4, 0}}));
    EXPECT_EQ(shop.progress, (std::array<int, 4>{2, 0, 1, 4}));
    EXPECT_EQ(shop.rankScore, 60);
    EXPECT_EQ(shop.friendBuys, 3);
}

TEST(ShopSaves, ARoleSavedBeforeTheShopWasKeptHasAnUnstockedShop)
{
    std::string text = StateFile::encode(shopWorld());
    const std::size_t at = text.find("\"shop\" : ");
    ASSERT_NE(at, std::string::npos);
    // The 6 characters are the word shop with its quotes. Only the key changes, so the text stays
    // well formed and the decoder finds no shop member.
    text.replace(at, 6, "\"formerly\"");
    std::string why;
    std::optional<World> back = StateFile::decode(text, &why);
    ASSERT_TRUE(back) << why;
    const RoleShop& shop = shopOf(*back);
    EXPECT_FALSE(shop.stocked);
    EXPECT_TRUE(shop.treasures.empty());
    EXPECT_EQ(shop.drawn, 0);
    EXPECT_EQ(shop.freeDrawDay, 0);
}

// Columns: name, (from, to) replaced once in the saved shop.
struct BadShop {
    const char* name;
    const char* from;
    const char* to;
};

class BadShops : public ::testing::TestWithParam<BadShop> {};

TEST_P(BadShops, MakeTheFileUnusable)
{
    std::string text = StateFile::encode(shopWorld());
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);
    std::string why;
    EXPECT_FALSE(StateFile::decode(text, &why));
    // The reason must name the shop, so a refusal for some unrelated cause does not pass.
    EXPECT_NE(why.find("shop"), std::string::npos) << why;
}

// Rows that end in a line break put the bad value first and hand the real one to a new key: the
// shop becomes 5 and its object follows under "was". The text still parses, so the shop's own
// checks must refuse it.
INSTANTIATE_TEST_SUITE_P(
    Load, BadShops,
    ::testing::Values(BadShop{"notAnObject", "\"shop\" : \n", "\"shop\" : 5, \"was\" : \n"},
                      BadShop{"scoreAsText", "\"mysteryScore\" : 35", "\"mysteryScore\" : \"35\""},
                      BadShop{"negativeDraws", "\"drawn\" : 12", "\"drawn\" : -1"},
                      BadShop{"stockedAsNumber", "\"stocked\" : true", "\"stocked\" : 1"},
                      BadShop{"treasureNotAPair", "\"treasures\" : \n", "\"treasures\" : [[1]], \"was\" : \n"},
                      BadShop{"threeBars", "\"progress\" : \n", "\"progress\" : [1, 2, 3], \"was\" : \n"}),
    eng::test::RowName());

}  // namespace
}  // namespace devserver::test
