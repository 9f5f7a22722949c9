/*
 * Copies one config row into the record's fields by column name. The suit type alone has its own
 * fallback.
 */
#include "models/Nanban/NanbanPropData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool NanbanPropData::initWithDict(eng::Map* row)
{
    propId_ = ConfigRow::intAt(row, "item_id");
    propName_ = ConfigRow::textAt(row, "name");
    // Passes the current value as the fallback: on a fresh record, a row without "type" leaves 1,
    // not 0.
    propSuitType_ = ConfigRow::intAt(row, "type", propSuitType_);
    propSuitRange_ = ConfigRow::intAt(row, "range");
    propTaget_ = ConfigRow::intAt(row, "target");
    propValue_ = ConfigRow::intAt(row, "value");
    propValueType_ = ConfigRow::intAt(row, "value_type");
    propRound_ = ConfigRow::intAt(row, "round");
    propEffectType_ = ConfigRow::intAt(row, "damage_fun");
    propDesc_ = ConfigRow::textAt(row, "desc");
    propImage_ = ConfigRow::textAt(row, "image");
    return true;
}
