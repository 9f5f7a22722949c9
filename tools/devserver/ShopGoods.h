#pragma once
#include <vector>

namespace devserver {

/// One goods row of the mystery or the friend-point shop, and what one
/// purchase of it grants. Plain value.
struct ShopGoodsRow {
    int id = 0;
    const char* name = "";
    const char* desc = "";
    int price = 0;
    /// 1 silver, 2 gold, 5 friend points, 6 mystery points.
    int coin = 0;
    /// Mystery points one purchase earns.
    int score = 0;
    const char* picture = "";
    /// 1 items, 2 a card.
    int type = 1;
    /// Purchases a role may make; -1: no limit.
    int limit = -1;
    /// The grant: a reward type (1 silver, 2 gold, 4 a card, 6 action
    /// points), the card id of a card, the amount of the others.
    int rewardType = 0;
    int rewardItem = 0;
    int rewardCount = 0;
};

/// The two goods shops of the development server: four fixed rows each,
/// granting silver, gold, action points and a card. Static tables.
class ShopGoods {
public:
    /// The mystery shop's description (answer 294).
    static constexpr const char* kMysteryDesc = "Every purchase earns mystery points; the best collectors are ranked.";
    /// The mystery shop's rows, in the order listed.
    static const std::vector<ShopGoodsRow>& mystery();
    /// The friend-point shop's rows, in the order listed.
    static const std::vector<ShopGoodsRow>& friendPoint();
    /// The row `id` of `rows`, or null.
    static const ShopGoodsRow* find(const std::vector<ShopGoodsRow>& rows, int id);
};

}  // namespace devserver
