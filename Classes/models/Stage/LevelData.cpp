/*
 * Copies a level-tier row into fields and builds the key the tier is looked up by; the links to
 * the next level and the monster are not columns and stay unset here.
 */
#include "models/Stage/LevelData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool LevelData::initWithDict(eng::Map* row)
{
    levelId_ = ConfigRow::intAt(row, "level_id");
    star_ = ConfigRow::intAt(row, "star");
    levelName_ = ConfigRow::textAt(row, "level_name");
    levelType_ = ConfigRow::intAt(row, "level_type");
    monster_ = ConfigRow::intAt(row, "monster");
    stageId_ = ConfigRow::intAt(row, "stage_id");
    preLevelId_ = ConfigRow::intAt(row, "pre_level_id");
    levelDesc_ = ConfigRow::textAt(row, "level_desc");
    return true;
}

std::string LevelData::getKeyThreadSafe() const
{
    // Level 203 with star 1 gives "2031", the same form Level::getKey builds.
    return eng::formatString("%d%d", levelId_, star_);
}

eng::Text* LevelData::getKey() const
{
    return eng::Text::create(getKeyThreadSafe());
}
