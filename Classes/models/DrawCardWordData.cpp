/*
 * Fills a card-draw text record from its "id" and "word" columns.
 */
#include "models/DrawCardWordData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool DrawCardWordData::initWithDict(eng::Map* row)
{
    id_ = ConfigRow::intAt(row, "id");
    word_ = ConfigRow::textAt(row, "word");
    return true;
}
