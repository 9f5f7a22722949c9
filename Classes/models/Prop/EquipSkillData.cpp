/*
 * Copies a config row that links an equipment skill id to a skill and its opening star and level.
 */
#include "models/Prop/EquipSkillData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool EquipSkillData::initWithDict(eng::Map* row)
{
    equipSkillId_ = ConfigRow::intAt(row, "equip_skill_id");
    skillId_ = ConfigRow::intAt(row, "skill_id");
    openStar_ = ConfigRow::intAt(row, "open_star");
    openLev_ = ConfigRow::intAt(row, "open_lev");
    return true;
}
