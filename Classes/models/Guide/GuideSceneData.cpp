/*
 * Fills a tutorial scene's ids from its config row and starts it with no talks.
 */
#include "models/Guide/GuideSceneData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool GuideSceneData::initWithDict(eng::Map* row)
{
    sceneId_ = ConfigRow::intAt(row, "scene_id");
    levelId_ = ConfigRow::intAt(row, "level_id");
    talkList_ = eng::List::create();
    return true;
}
