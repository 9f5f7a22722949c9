/*
 * Copies one equipment row from a keyed map into typed fields, leaving the conversion of each
 * column to ConfigRow. The reads are independent, so their order is free, and loading again
 * overwrites what the setters changed.
 */
#include "models/Prop/EquipData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

// The key strings are the only link to the table: a renamed column reads as missing, without an
// error.
bool EquipData::initWithDict(eng::Map* row)
{
    equipId_ = ConfigRow::intAt(row, "equip_id");
    equipName_ = ConfigRow::textAt(row, "equip_name");
    equipDesc_ = ConfigRow::textAt(row, "eqauip_desc");
    equipType_ = ConfigRow::intAt(row, "equip_type");
    equipStar_ = ConfigRow::intAt(row, "equip_star");
    equipStarMax_ = ConfigRow::intAt(row, "equip_star_max");
    face_ = ConfigRow::intAt(row, "face");
    suit_ = ConfigRow::intAt(row, "suit");
    attack_ = ConfigRow::intAt(row, "attack");
    hp_ = ConfigRow::intAt(row, "hp");
    exp_ = ConfigRow::intAt(row, "exp");
    price_ = ConfigRow::intAt(row, "price");
    maxLevel_ = ConfigRow::intAt(row, "max_level");
    cardLimit_ = ConfigRow::textAt(row, "card_limit");
    equipSkillId_ = ConfigRow::intAt(row, "equip_skill_id");
    equipRes_ = ConfigRow::intAt(row, "equip_res");
    equipOrder_ = ConfigRow::intAt(row, "equip_order");
    name1_ = ConfigRow::textAt(row, "name1");
    desc1_ = ConfigRow::textAt(row, "desc1");
    return true;
}
