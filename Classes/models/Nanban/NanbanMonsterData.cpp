/*
 * Copies one config row into the record's fields, looking columns up by name; the picture, phase,
 * tech group and reward columns do not match their field names. No column can make it fail.
 */
#include "models/Nanban/NanbanMonsterData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool NanbanMonsterData::initWithDict(eng::Map* row)
{
    monsterId_ = ConfigRow::intAt(row, "num");
    monsterName_ = ConfigRow::textAt(row, "monster_name");
    monsterPic_ = ConfigRow::intAt(row, "monster_res");
    monsterHp_ = ConfigRow::intAt(row, "monster_hp");
    monsterLev_ = ConfigRow::intAt(row, "monster_lev");
    monsterPhase_ = ConfigRow::intAt(row, "phase");
    monsterTechGroup_ = ConfigRow::intAt(row, "tech_group");
    monsterRewardId_ = ConfigRow::intAt(row, "reward_id");
    monsterDesc_ = ConfigRow::textAt(row, "monster_desc");
    return true;
}
