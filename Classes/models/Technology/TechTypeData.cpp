/*
 * Copies one config row into a technology type, including the big type that TechData::pickType()
 * groups by and the type id it sorts by.
 */
#include "models/Technology/TechTypeData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TechTypeData::initWithDict(eng::Map* row)
{
    typeId_ = ConfigRow::intAt(row, "type_id");
    techId_ = ConfigRow::intAt(row, "tech_id");
    typeName_ = ConfigRow::textAt(row, "type_name");
    effectWord_ = ConfigRow::textAt(row, "effect_word");
    bigType_ = ConfigRow::intAt(row, "big_type");
    return true;
}
