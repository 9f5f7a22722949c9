/*
 * Keeps the dungeon, monster, reset and price rows and looks them up. Adding a row settles its
 * place in the order, and the lookups rely on that order: the price search takes the first match.
 */
#include "DungeonTables.h"

#include <algorithm>

namespace devserver {

void DungeonTables::addDungeon(const DungeonRow& row)
{
    dungeons_.erase(std::remove_if(dungeons_.begin(), dungeons_.end(),
                                   [&row](const DungeonRow& held) { return held.fbId == row.fbId; }),
                    dungeons_.end());
    dungeons_.push_back(row);
}

void DungeonTables::addMonster(const DungeonMonsterRow& row)
{
    monsters_.erase(std::remove_if(monsters_.begin(), monsters_.end(),
                                   [&row](const DungeonMonsterRow& held) { return held.monster == row.monster; }),
                    monsters_.end());
    monsters_.push_back(row);
}

void DungeonTables::addPriceStep(int priceGroup, const VipPriceStep& step)
{
    std::vector<VipPriceStep>& steps = prices_[priceGroup];
    // The upper bound lies behind steps of equal price, which keeps their order of arrival.
    const auto at = std::upper_bound(steps.begin(), steps.end(), step.price,
                                     [](int price, const VipPriceStep& held) { return price < held.price; });
    steps.insert(at, step);
}

const DungeonRow* DungeonTables::dungeon(int fbId) const
{
    for (const DungeonRow& row : dungeons_) {
        if (row.fbId == fbId) return &row;
    }
    return nullptr;
}

std::optional<DungeonResetRow> DungeonTables::resetRow(int vipLevel) const
{
    auto it = resets_.find(vipLevel);
    if (it == resets_.end()) return std::nullopt;
    return it->second;
}

int DungeonTables::vipPrice(int priceGroup, int count) const
{
    constexpr int kNoPrice = -1;
    auto it = prices_.find(priceGroup);
    if (it == prices_.end() || it->second.empty()) return kNoPrice;
    if (count == 0) return it->second.front().price;
    // Ranges may overlap, and the cheaper step then wins. With 1 to 5 at price 10 and 3 to 9 at
    // price 20, count 4 costs 10, count 7 costs 20 and count 10 has no price.
    for (const VipPriceStep& step : it->second) {
        if (step.countMin <= count && count <= step.countMax) return step.price;
    }
    return kNoPrice;
}

}  // namespace devserver
