/*
 * Looks both tables up by exact key; a missing row comes back as null or an empty optional, not as
 * zero.
 */
#include "EquipTables.h"

namespace devserver {

const EquipRow* EquipTables::equip(int equipId) const
{
    auto it = equips_.find(equipId);
    return it == equips_.end() ? nullptr : &it->second;
}

std::optional<int> EquipTables::needCnt(int star) const
{
    auto it = needCnt_.find(star);
    if (it == needCnt_.end()) return std::nullopt;
    return it->second;
}

}  // namespace devserver
