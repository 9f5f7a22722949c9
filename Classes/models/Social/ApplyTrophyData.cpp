/*
 * Copies an invitation achievement's config row into the record, finding each column by name, so
 * the order of the columns does not matter.
 */
#include "models/Social/ApplyTrophyData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

// Assigns every field of the record, so a second call leaves nothing over from the first row.
bool ApplyTrophyData::initWithDict(eng::Map* row)
{
    applyTrophyId_ = ConfigRow::intAt(row, "apply_trophy_id");
    applyTrophyName_ = ConfigRow::textAt(row, "apply_trophy_name");
    applyTrophyPic_ = ConfigRow::intAt(row, "apply_trophy_pic");
    applyTrophyDesc_ = ConfigRow::textAt(row, "apply_trophy_desc");
    rewardId_ = ConfigRow::intAt(row, "reward_id");
    rewardDesc_ = ConfigRow::textAt(row, "reward_desc");
    applyTrophyType_ = ConfigRow::intAt(row, "apply_trophy_type");
    valueX_ = ConfigRow::intAt(row, "value_x");
    valueY_ = ConfigRow::intAt(row, "value_y");
    valueZ_ = ConfigRow::intAt(row, "value_z");
    order_ = ConfigRow::intAt(row, "order");
    smallType_ = ConfigRow::intAt(row, "small_type");
    return true;
}
