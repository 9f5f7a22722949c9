/*
 * Fills a constant record from one config row by column name; a missing column gives a default and
 * never fails the load.
 */
#include "models/ConstantData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool ConstantData::initWithDict(eng::Map* row)
{
    constantId_ = ConfigRow::intAt(row, "constant_id");
    constantName_ = ConfigRow::textAt(row, "constant_name");
    constantNum_ = ConfigRow::intAt(row, "constant_num");
    constantStr_ = ConfigRow::textAt(row, "constant_str");
    return true;
}
