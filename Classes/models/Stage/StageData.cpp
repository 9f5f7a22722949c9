/*
 * Copies a chapter row into fields and gives the chapter an empty level list. The level list, the
 * next chapter and the first level id are not columns, so initWithDict leaves them alone.
 */
#include "models/Stage/StageData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool StageData::init()
{
    // Created here so that levels can be added without a null check.
    levelList_ = eng::List::create();
    return true;
}

bool StageData::initWithDict(eng::Map* row)
{
    stageId_ = ConfigRow::intAt(row, "stage_id");
    stageName_ = ConfigRow::textAt(row, "stage_name");
    stageMapPic_ = ConfigRow::intAt(row, "stage_map_pic");
    preStageId_ = ConfigRow::intAt(row, "pre_stage_id");
    rewardIdA_ = ConfigRow::intAt(row, "reward_id_a");
    rewardIdB_ = ConfigRow::intAt(row, "reward_id_b");
    rewardIdC_ = ConfigRow::intAt(row, "reward_id_c");
    allLevelStar_ = ConfigRow::intAt(row, "all_level_star");
    baseGain_ = ConfigRow::intAt(row, "base_gain");
    rewardADesc_ = ConfigRow::textAt(row, "reward_a_desc");
    rewardBDesc_ = ConfigRow::textAt(row, "reward_b_desc");
    rewardCDesc_ = ConfigRow::textAt(row, "reward_c_desc");
    requireStar_ = ConfigRow::intAt(row, "require_star");
    isLast_ = ConfigRow::intAt(row, "is_last");
    return true;
}
