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
    // The second picture and the captions belong to the week board's rows
    // only; a row without them keeps none and stays complete.
    if (row == nullptr) return true;
    if (row->has("icon1")) icon1_ = ConfigRow::intAt(row, "icon1");
    if (row->has("value")) value_ = ConfigRow::textAt(row, "value");
    if (row->has("value1")) value1_ = ConfigRow::textAt(row, "value1");
    return true;
}
