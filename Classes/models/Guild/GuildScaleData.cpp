/*
 * Copies one guild scale row, its step, gold cost and member count, into typed fields.
 */
#include "models/Guild/GuildScaleData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool GuildScaleData::initWithDict(eng::Map* row)
{
    scaleLev_ = ConfigRow::intAt(row, "scale_lev");
    costGold_ = ConfigRow::intAt(row, "cost_gold");
    memberCnt_ = ConfigRow::intAt(row, "member_cnt");
    return true;
}
