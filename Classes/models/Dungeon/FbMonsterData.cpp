/*
 * Copies one dungeon-enemy table row into five integers, which NightmareStage::resetInfo later
 * matches by dungeon id and floor.
 */
#include "models/Dungeon/FbMonsterData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool FbMonsterData::initWithDict(eng::Map* row)
{
    fbId_ = ConfigRow::intAt(row, "fb_id");
    floor_ = ConfigRow::intAt(row, "floor");
    pos_ = ConfigRow::intAt(row, "pos");
    monster_ = ConfigRow::intAt(row, "monster");
    face_ = ConfigRow::intAt(row, "face");
    return true;
}
