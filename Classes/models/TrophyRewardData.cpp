/*
 * Turns one achievement config row into typed fields, integers through one ConfigRow reader and
 * texts through another; each column is independent, so a missing one does not stop the rest, and
 * the result is true either way.
 */
#include "models/TrophyRewardData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TrophyRewardData::initWithDict(eng::Map* row)
{
    trophyId_ = ConfigRow::intAt(row, "trophy_id");
    trophyName_ = ConfigRow::textAt(row, "trophy_name");
    trophyPic_ = ConfigRow::intAt(row, "trophy_pic");
    trophyDesc_ = ConfigRow::textAt(row, "trophy_desc");
    rewardId_ = ConfigRow::intAt(row, "reward_id");
    rewardDesc_ = ConfigRow::textAt(row, "reward_desc");
    trophyType_ = ConfigRow::intAt(row, "trophy_type");
    valueX_ = ConfigRow::intAt(row, "value_x");
    valueY_ = ConfigRow::intAt(row, "value_y");
    order_ = ConfigRow::intAt(row, "order");
    smallType_ = ConfigRow::intAt(row, "small_type");
    return true;
}
