/*
 * Copies the four columns of a sign-in reward's config row into the record, finding each by its
 * name.
 */
#include "models/SignRewardData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool SignRewardData::initWithDict(eng::Map* row)
{
    signDays_ = ConfigRow::intAt(row, "sign_days");
    rewardId_ = ConfigRow::intAt(row, "reward_id");
    icon_ = ConfigRow::intAt(row, "icon");
    rewardDesc_ = ConfigRow::textAt(row, "reward_desc");
    return true;
}
