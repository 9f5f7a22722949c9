/*
 * Copies one config row's costs and percentages into integer fields by column name; no range check
 * is made here.
 */
#include "models/FiveEnhanceData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool FiveEnhanceData::initWithDict(eng::Map* row)
{
    id_ = ConfigRow::intAt(row, "id");
    goldCost_ = ConfigRow::intAt(row, "gold_cost");
    goldPercent_ = ConfigRow::intAt(row, "gold_percent");
    silverCost_ = ConfigRow::intAt(row, "silver_cost");
    silverPercent_ = ConfigRow::intAt(row, "silver_percent");
    return true;
}
