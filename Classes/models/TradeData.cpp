/*
 * Copies three integer columns of one config row into the fields the getters serve.
 */
#include "models/TradeData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TradeData::initWithDict(eng::Map* row)
{
    roleLevel_ = ConfigRow::intAt(row, "role_level");
    gain_ = ConfigRow::intAt(row, "gain");
    type_ = ConfigRow::intAt(row, "type");
    return true;
}
