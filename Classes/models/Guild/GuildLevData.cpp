/*
 * Copies the columns of one guild level row; GuildDonation takes its level thresholds from the
 * all_exp column.
 */
#include "models/Guild/GuildLevData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool GuildLevData::initWithDict(eng::Map* row)
{
    lev_ = ConfigRow::intAt(row, "lev");
    needExp_ = ConfigRow::intAt(row, "need_exp");
    allExp_ = ConfigRow::intAt(row, "all_exp");
    memberCnt_ = ConfigRow::intAt(row, "member_cnt");
    return true;
}
