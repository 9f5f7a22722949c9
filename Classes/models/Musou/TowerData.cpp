/*
 * Fills a tower's own columns from its config row. The pass list is not among them: init creates
 * it empty and initWithDict leaves it alone.
 */
#include "models/Musou/TowerData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TowerData::init()
{
    // Gives passes a list to be added to before any row is read.
    towerPassList_ = eng::List::create();
    return true;
}

bool TowerData::initWithDict(eng::Map* row)
{
    towerId_ = ConfigRow::intAt(row, "tower_id");
    towerName_ = ConfigRow::textAt(row, "tower_name");
    towerMapPic_ = ConfigRow::intAt(row, "tower_map_pic");
    desc_ = ConfigRow::textAt(row, "desc");
    towerBoss_ = ConfigRow::textAt(row, "tower_boss");
    allPass_ = ConfigRow::intAt(row, "all_pass");
    rewardADesc_ = ConfigRow::textAt(row, "reward_a_desc");
    rewardBDesc_ = ConfigRow::textAt(row, "reward_b_desc");
    rewardCDesc_ = ConfigRow::textAt(row, "reward_c_desc");
    isLast_ = ConfigRow::intAt(row, "is_last");
    return true;
}
