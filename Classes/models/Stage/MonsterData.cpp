/*
 * Copies the columns of a monster row into fields by name; the tech-level dictionary is not read
 * here and has to come through its setter.
 */
#include "models/Stage/MonsterData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool MonsterData::initWithDict(eng::Map* row)
{
    monsterId_ = ConfigRow::intAt(row, "monster_id");
    monsterName_ = ConfigRow::textAt(row, "monster_name");
    monsterDesc_ = ConfigRow::textAt(row, "monster_desc");
    monsterRes_ = ConfigRow::intAt(row, "monster_res");
    monsterLev_ = ConfigRow::intAt(row, "monster_lev");
    techGroup_ = ConfigRow::intAt(row, "tech_group");
    phase_ = ConfigRow::intAt(row, "phase");
    return true;
}
