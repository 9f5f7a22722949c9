// A shop item's price for the role now and the purchase confirmation that
// names it: the action-point, bag and friend-slot shops climb with the
// purchases of the VIP day and stop at the VIP row's allowance.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Text.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "models/Shop/ShopItemData.h"
#include "support/TableTest.h"
#include "support/game/GameSession.h"

namespace {

// Columns: the item's shop, the role's VIP level and the purchases it made
// today in that shop, and the price the role pays now. The sample VIP row
// of level 3 allows 5 action-point purchases (price group 3: 20 for the
// first two, then 50) and 3 bag and friend-slot purchases (group 4: 30).
struct PriceRow {
    std::string name;
    int shopId;
    int vipLevel;
    int made;
    int price;
};

class ShopItemPrices : public ::testing::TestWithParam<PriceRow> {
protected:
    eng::test::GameSession game;
};

TEST_P(ShopItemPrices, FollowTheShopAndTheVipDay)
{
    const PriceRow& row = GetParam();
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    role->setVipLevel(row.vipLevel);
    role->setVipActionPoint(row.shopId == 3 ? row.made : 0);
    role->setVipBag(row.shopId == 4 ? row.made : 0);
    role->setVipFriend(row.shopId == 5 ? row.made : 0);
    ShopItemData* item = ShopItemData::create();
    item->setShopId(row.shopId);
    item->setPrice(300);
    EXPECT_EQ(item->getActualPrice(), row.price);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShopItemPrices,
    ::testing::Values(PriceRow{"otherShopsTakeTheRowsPrice", 2, 3, 4, 300}, PriceRow{"firstActionPoints", 3, 3, 0, 20},
                      PriceRow{"thirdActionPoints", 3, 3, 2, 50}, PriceRow{"actionPointsUsedUp", 3, 3, 5, -2},
                      PriceRow{"actionPointsWithoutVipRow", 3, 9, 0, -2}, PriceRow{"secondBagSpace", 4, 3, 1, 30},
                      PriceRow{"bagSpaceUsedUp", 4, 3, 3, -1}, PriceRow{"friendSlotsWithoutVipRow", 5, 9, 0, -1},
                      PriceRow{"friendSlotsUsedUp", 5, 3, 3, -1}),
    eng::test::RowName());

TEST(ShopItemBuyTextTest, NamesPriceCurrencyAndItemOrSaysItCannotBeBought)
{
    eng::test::GameSession game;
    ShopItemData* item = ShopItemData::create();
    item->setShopItemName(eng::Text::create("Hero Summon"));
    item->setSaleCoinFlag(2);
    EXPECT_EQ(item->getBuyText(300), "Buy Hero Summon for 300 gold?");
    item->setSaleCoinFlag(1);
    EXPECT_EQ(item->getBuyText(20), "Buy Hero Summon for 20 silver?");
    // An unknown currency has no name.
    item->setSaleCoinFlag(9);
    EXPECT_EQ(item->getBuyText(20), "Buy Hero Summon for 20 ?");
    EXPECT_EQ(item->getBuyText(0), "This item cannot be bought any more today.");
    EXPECT_EQ(item->getBuyText(-2), "This item cannot be bought any more today.");
}

}  // namespace
