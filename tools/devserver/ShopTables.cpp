/*
 * Finds shop table rows by key; a missing key gives null or an empty optional.
 */
#include "ShopTables.h"

namespace devserver {

const ShopItemRow* ShopTables::item(int itemId) const
{
    auto found = items_.find(itemId);
    return found == items_.end() ? nullptr : &found->second;
}

std::optional<VipBuyRow> ShopTables::vipBuys(int vipLevel) const
{
    auto found = vipBuys_.find(vipLevel);
    if (found == vipBuys_.end()) return std::nullopt;
    return found->second;
}

const CardSplitRow* ShopTables::cardSplit(int cardId) const
{
    // Scans in load order, so the first row wins if a cardId repeats.
    for (const CardSplitRow& row : splits_) {
        if (row.cardId == cardId) return &row;
    }
    return nullptr;
}

}  // namespace devserver
