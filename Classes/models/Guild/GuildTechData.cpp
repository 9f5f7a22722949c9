/*
 * Copies one guild technology row into typed fields; GuildTech points to such a row through its
 * technology id.
 */
#include "models/Guild/GuildTechData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool GuildTechData::initWithDict(eng::Map* row)
{
    techId_ = ConfigRow::intAt(row, "tech_id");
    techName_ = ConfigRow::textAt(row, "tech_name");
    techDesc_ = ConfigRow::textAt(row, "tech_desc");
    techType_ = ConfigRow::intAt(row, "tech_type");
    openLev_ = ConfigRow::intAt(row, "open_lev");
    return true;
}
