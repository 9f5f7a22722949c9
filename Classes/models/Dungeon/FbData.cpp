/*
 * Fills a dungeon record from its config row, each field from the column named here.
 */
#include "models/Dungeon/FbData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool FbData::initWithDict(eng::Map* row)
{
    fbId_ = ConfigRow::intAt(row, "fb_id");
    fbName_ = ConfigRow::textAt(row, "fb_name");
    fbDesc_ = ConfigRow::textAt(row, "fb_desc");
    picA_ = ConfigRow::intAt(row, "pic_a");
    picB_ = ConfigRow::intAt(row, "pic_b");
    fbFloors_ = ConfigRow::intAt(row, "fb_floors");
    preLevelId_ = ConfigRow::intAt(row, "pre_level_id");
    rewardId_ = ConfigRow::intAt(row, "reward_id");
    stageFbGroup_ = ConfigRow::intAt(row, "stage_fb_group");
    stageFbType_ = ConfigRow::intAt(row, "stage_fb_type");
    // The reward info has no column in this list, so it keeps whatever it held before the call.
    return true;
}
