/*
 * Copies one level's row into the record, overwriting all its fields; the config model files it by
 * card id, then level.
 */
#include "models/CardLevelupData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool CardLevelupData::initWithDict(eng::Map* row)
{
    cardId_ = ConfigRow::intAt(row, "card_id");
    level_ = ConfigRow::intAt(row, "level");
    needExp_ = ConfigRow::intAt(row, "need_exp");
    allExp_ = ConfigRow::intAt(row, "all_exp");
    attack_ = ConfigRow::intAt(row, "attack");
    hp_ = ConfigRow::intAt(row, "hp");
    return true;
}
