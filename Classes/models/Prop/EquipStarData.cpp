/*
 * Copies an equipment star's cost and needed count from a config row into integer fields.
 */
#include "models/Prop/EquipStarData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool EquipStarData::initWithDict(eng::Map* row)
{
    equipStar_ = ConfigRow::intAt(row, "equip_star");
    cost_ = ConfigRow::intAt(row, "cost");
    needCnt_ = ConfigRow::intAt(row, "need_cnt");
    return true;
}
