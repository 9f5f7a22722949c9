/*
 * Copies one row of a guild technology's levels into typed fields, where the technology id and the
 * level together tell which step the row describes.
 */
#include "models/Guild/GuildTechLevData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool GuildTechLevData::initWithDict(eng::Map* row)
{
    techId_ = ConfigRow::intAt(row, "tech_id");
    lev_ = ConfigRow::intAt(row, "lev");
    needExp_ = ConfigRow::intAt(row, "need_exp");
    allExp_ = ConfigRow::intAt(row, "all_exp");
    guildPoint_ = ConfigRow::intAt(row, "guild_point");
    allGuildPoint_ = ConfigRow::intAt(row, "all_guild_point");
    value_ = ConfigRow::intAt(row, "value");
    valueType_ = ConfigRow::intAt(row, "value_type");
    return true;
}
