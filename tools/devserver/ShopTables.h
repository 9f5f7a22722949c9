#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

/// One row of the shop catalogue (shopData) as the server sells it.
struct ShopItemRow {
    int itemId = 0;
    int shopId = 0;
    std::string name;
    /// Cards a draw grants, or what one purchase of a single item brings.
    int count = 0;
    int price = 0;
    /// 1 silver, 2 gold, 3 piece, 4 super piece, 5 friend point.
    int coin = 0;
    /// Draws that fill a box's progress bar (0: the box has none).
    int rewardCount = 0;
};

/// What a VIP level allows of the shop's single items (vipData): purchases
/// and their VIP price group, for action points, bag space and friend slots.
struct VipBuyRow {
    int actionCount = 0;
    int actionPriceId = 0;
    int bagCount = 0;
    int bagPriceId = 0;
    int friendCount = 0;
    int friendPriceId = 0;
};

/// One reward box of rewardBoxData: what a treasure is.
struct RewardBoxRow {
    int boxId = 0;
    std::string name;
    std::string desc;
    /// 2: a card box.
    int showType = 0;
};

/// One hero's fragments of cardSplitData.
struct CardSplitRow {
    int splitId = 0;
    std::string name;
    std::string desc;
    int cardId = 0;
    int needCount = 0;
    int needGenericCount = 0;
};

/// The shop's tables, read by GameData: the catalogue, the VIP rows of the
/// single items, the reward boxes, the hero fragments and the cards draws
/// hand out, each in file order. Plain value, only read once loaded.
class ShopTables {
public:
    void addItem(const ShopItemRow& row) { items_[row.itemId] = row; }
    void setVipBuys(int vipLevel, const VipBuyRow& row) { vipBuys_[vipLevel] = row; }
    void addRewardBox(const RewardBoxRow& row) { boxes_.push_back(row); }
    void addCardSplit(const CardSplitRow& row) { splits_.push_back(row); }
    void addDrawCard(int cardId) { drawCards_.push_back(cardId); }

    /// The catalogue row of `itemId`, or null.
    const ShopItemRow* item(int itemId) const;
    /// The single-item row of a VIP level, or nothing without one.
    std::optional<VipBuyRow> vipBuys(int vipLevel) const;
    /// The reward boxes in table order.
    const std::vector<RewardBoxRow>& rewardBoxes() const { return boxes_; }
    /// The fragment row of the hero `cardId`, or null.
    const CardSplitRow* cardSplit(int cardId) const;
    /// The card table's ids in file order: the draws' rota.
    const std::vector<int>& drawCards() const { return drawCards_; }

private:
    std::map<int, ShopItemRow> items_;
    std::map<int, VipBuyRow> vipBuys_;
    std::vector<RewardBoxRow> boxes_;
    std::vector<CardSplitRow> splits_;
    std::vector<int> drawCards_;
};

}  // namespace devserver
