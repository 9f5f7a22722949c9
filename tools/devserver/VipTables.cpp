/*
 * Answers lookups from two maps, returning copies and none for a missing key.
 */
#include "VipTables.h"

namespace devserver {

int VipTables::levelFor(int totalBought) const
{
    int level = 0;
    // Every row is checked, so charges need not rise with the level: with 1 at 100 and 2 at 50,
    // buying 60 gives 2.
    for (const auto& [vipLevel, charge] : charges_) {
        if (charge <= totalBought && vipLevel > level) level = vipLevel;
    }
    return level;
}

std::optional<int> VipTables::charge(int vipLevel) const
{
    auto it = charges_.find(vipLevel);
    if (it == charges_.end()) return std::nullopt;
    return it->second;
}

std::optional<SignRewardRow> VipTables::signReward(int rowId) const
{
    auto it = signRewards_.find(rowId);
    if (it == signRewards_.end()) return std::nullopt;
    return it->second;
}

}  // namespace devserver
