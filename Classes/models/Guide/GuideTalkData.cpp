/*
 * Copies one config row into a talk's fields, column by column; the talk itself is read as text
 * and the other columns as integers.
 */
#include "models/Guide/GuideTalkData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool GuideTalkData::initWithDict(eng::Map* row)
{
    talkId_ = ConfigRow::intAt(row, "talk_id");
    sceneId_ = ConfigRow::intAt(row, "scene_id");
    talkInfo_ = ConfigRow::textAt(row, "talk_info");
    head_ = ConfigRow::intAt(row, "head");
    position_ = ConfigRow::intAt(row, "position");
    type_ = ConfigRow::intAt(row, "type");
    toporbottom_ = ConfigRow::intAt(row, "toporbottom");
    aline_ = ConfigRow::intAt(row, "aline");
    return true;
}
