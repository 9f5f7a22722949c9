/*
 * Copies one config row into the record's fields through ConfigRow, column by column, and
 * overwrites all eight of them, so calling it again leaves no earlier value behind.
 */
#include "models/LevelExpData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool LevelExpData::initWithDict(eng::Map* row)
{
    level_ = ConfigRow::intAt(row, "level");
    needExp_ = ConfigRow::int64At(row, "need_exp");
    allExp_ = ConfigRow::int64At(row, "all_exp");
    hp_ = ConfigRow::intAt(row, "hp");
    cardGroupCnt_ = ConfigRow::intAt(row, "card_group_cnt");
    cardInGroup_ = ConfigRow::intAt(row, "card_in_group");
    friendCnt_ = ConfigRow::intAt(row, "friend_cnt");
    actionCnt_ = ConfigRow::intAt(row, "action_cnt");
    return true;
}
