/*
 * Fills a help entry from its config row: one integer id and two texts.
 */
#include "models/Guide/HelpData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool HelpData::initWithDict(eng::Map* row)
{
    id_ = ConfigRow::intAt(row, "help_Info_Id");
    title_ = ConfigRow::textAt(row, "help_title");
    desc_ = ConfigRow::textAt(row, "help_desc");
    return true;
}
