#include "models/LoginRewardData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool LoginRewardData::initWithDict(eng::Map* row)
{
    loginDays_ = ConfigRow::intAt(row, "login_days");
    rewardId_ = ConfigRow::intAt(row, "reward_id");
    icon_ = ConfigRow::intAt(row, "icon");
    rewardDesc_ = ConfigRow::textAt(row, "reward_desc");
    iconEffect_ = ConfigRow::intAt(row, "icon_effect");
    return true;
}
