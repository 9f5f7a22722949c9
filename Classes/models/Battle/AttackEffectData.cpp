/*
 * Fills an effect record from its config row, reading both columns as integers.
 */
#include "models/Battle/AttackEffectData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool AttackEffectData::initWithDict(eng::Map* row)
{
    effectId_ = ConfigRow::intAt(row, "effect_id");
    effectRes_ = ConfigRow::intAt(row, "effect_res");
    return true;
}
