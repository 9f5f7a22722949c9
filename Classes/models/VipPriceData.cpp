/*
 * Loads one price step: a group id, the count bounds and the price, all as integers.
 */
#include "models/VipPriceData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool VipPriceData::initWithDict(eng::Map* row)
{
    priceGroupId_ = ConfigRow::intAt(row, "price_group_id");
    cntMin_ = ConfigRow::intAt(row, "cnt_min");
    cntMax_ = ConfigRow::intAt(row, "cnt_max");
    price_ = ConfigRow::intAt(row, "price");
    return true;
}
