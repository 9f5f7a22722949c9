/*
 * Holds the rows of two goods shops as constant tables and finds a row by id in either.
 * ShopService lists them, stocks a role's purchase limits from them and charges and grants by
 * them. Ids must differ across both tables, because the purchases left are kept in one map by row
 * id.
 */
#include "ShopGoods.h"

namespace devserver {

namespace {

// The same number differs by column: 2 is gold as a coin, a card as a type and gold as a reward.
constexpr int kSilver = 1;
constexpr int kGold = 2;
constexpr int kFriendPoints = 5;
constexpr int kMysteryPoints = 6;
constexpr int kItems = 1;
constexpr int kCard = 2;
constexpr int kRewardSilver = 1;
constexpr int kRewardGold = 2;
constexpr int kRewardCard = 4;
constexpr int kRewardActionPoints = 6;

}  // namespace

// Row 2 reads: 30 mystery points buy 20 gold, earn 5 points back, three times at most.
const std::vector<ShopGoodsRow>& ShopGoods::mystery()
{
    // One row for each currency the shop takes, mystery points among them,
    // and a hero to buy once.
    static const std::vector<ShopGoodsRow> kRows = {
        {1, "Silver Chest", "5000 silver.", 10, kGold, 10, "shop_goods_1", kItems, -1, kRewardSilver, 0, 5000},
        {2, "Gold Pouch", "20 gold.", 30, kMysteryPoints, 5, "shop_goods_2", kItems, 3, kRewardGold, 0, 20},
        {3, "Action Potion", "20 action points.", 2000, kSilver, 10, "shop_goods_3", kItems, 1, kRewardActionPoints, 0,
         20},
        {4, "Zhao Yun", "The hero Zhao Yun.", 200, kGold, 50, "1004_head", kCard, 1, kRewardCard, 1004, 1},
    };
    return kRows;
}

const std::vector<ShopGoodsRow>& ShopGoods::friendPoint()
{
    static const std::vector<ShopGoodsRow> kRows = {
        {11, "Silver Pouch", "1000 silver.", 20, kFriendPoints, 0, "shop_goods_1", kItems, -1, kRewardSilver, 0, 1000},
        {12, "Gold Coins", "5 gold.", 50, kFriendPoints, 0, "shop_goods_2", kItems, 5, kRewardGold, 0, 5},
        {13, "Action Potion", "10 action points.", 30, kFriendPoints, 0, "shop_goods_3", kItems, 3, kRewardActionPoints,
         0, 10},
        {14, "Militia", "A militia card.", 100, kFriendPoints, 0, "1015_head", kCard, 1, kRewardCard, 1015, 1},
    };
    return kRows;
}

// The pointer leads into `rows`, so it lasts as long as that vector.
const ShopGoodsRow* ShopGoods::find(const std::vector<ShopGoodsRow>& rows, int id)
{
    for (const ShopGoodsRow& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

}  // namespace devserver
