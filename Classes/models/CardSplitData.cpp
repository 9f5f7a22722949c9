/*
 * Copies one fragment recipe from its row; the config model files it by the card_id column, so
 * card_split_id plays no part in that lookup.
 */
#include "models/CardSplitData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool CardSplitData::initWithDict(eng::Map* row)
{
    cardSplitId_ = ConfigRow::intAt(row, "card_split_id");
    name_ = ConfigRow::textAt(row, "name");
    desc_ = ConfigRow::textAt(row, "desc");
    cardId_ = ConfigRow::intAt(row, "card_id");
    needCount_ = ConfigRow::intAt(row, "need_count");
    normalId_ = ConfigRow::intAt(row, "normal_id");
    needNormalCount_ = ConfigRow::intAt(row, "need_normal_count");
    return true;
}
