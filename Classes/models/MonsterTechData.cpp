/*
 * Copies three integer columns of a config row into the record's fields by column name.
 */
#include "models/MonsterTechData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool MonsterTechData::initWithDict(eng::Map* row)
{
    techGroupId_ = ConfigRow::intAt(row, "tech_group_id");
    techId_ = ConfigRow::intAt(row, "tech_id");
    level_ = ConfigRow::intAt(row, "level");
    return true;
}
