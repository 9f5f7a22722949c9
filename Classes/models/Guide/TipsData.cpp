/*
 * Fills a loading tip's id and text from its config row.
 */
#include "models/Guide/TipsData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TipsData::initWithDict(eng::Map* row)
{
    id_ = ConfigRow::intAt(row, "id");
    tip_ = ConfigRow::textAt(row, "tip");
    return true;
}
