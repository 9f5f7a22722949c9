/*
 * Fills a reward box from one configuration row, looking up each column by its name, and always
 * reports success.
 */
#include "models/RewardBoxData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool RewardBoxData::initWithDict(eng::Map* row)
{
    rewardBoxId_ = ConfigRow::intAt(row, "reward_box_id");
    name_ = ConfigRow::textAt(row, "name");
    desc_ = ConfigRow::textAt(row, "desc");
    showType_ = ConfigRow::intAt(row, "show_type");
    rewardId_ = ConfigRow::intAt(row, "reward_id");
    return true;
}
