/*
 * Both lookups match the exact level, so a level between two loaded rows borrows nothing from the
 * lower one.
 */
#include "TradeTables.h"

namespace devserver {

int TradeTables::gain(int roleLevel) const
{
    auto it = gains_.find(roleLevel);
    return it == gains_.end() ? 0 : it->second;
}

std::optional<LevyRow> TradeTables::levy(int vipLevel) const
{
    auto it = levies_.find(vipLevel);
    if (it == levies_.end()) return std::nullopt;
    return it->second;
}

}  // namespace devserver
