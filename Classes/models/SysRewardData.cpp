/*
 * Copies one config row into a system reward's type, reward id and description text.
 */
#include "models/SysRewardData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool SysRewardData::initWithDict(eng::Map* row)
{
    sysType_ = ConfigRow::intAt(row, "sys_type");
    rewardId_ = ConfigRow::intAt(row, "reward_id");
    desc_ = ConfigRow::textAt(row, "desc");
    return true;
}
