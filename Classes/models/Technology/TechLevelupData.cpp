/*
 * Turns one config row into the integers of one technology level, including its two experience
 * amounts.
 */
#include "models/Technology/TechLevelupData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TechLevelupData::initWithDict(eng::Map* row)
{
    techId_ = ConfigRow::intAt(row, "tech_id");
    level_ = ConfigRow::intAt(row, "level");
    needExp_ = ConfigRow::intAt(row, "need_exp");
    allExp_ = ConfigRow::intAt(row, "all_exp");
    return true;
}
