/*
 * Copies six integer columns of one config row into the fields, each looked up by its column name,
 * and reports success whatever the row held.
 */
#include "models/BossEnhanceData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool BossEnhanceData::initWithDict(eng::Map* row)
{
    mp_ = ConfigRow::intAt(row, "mp");
    goldCost_ = ConfigRow::intAt(row, "gold_cost");
    goldPercent_ = ConfigRow::intAt(row, "gold_percent");
    silverCost_ = ConfigRow::intAt(row, "silver_cost");
    silverPercent_ = ConfigRow::intAt(row, "silver_percent");
    enhance_ = ConfigRow::intAt(row, "enhance");
    return true;
}
