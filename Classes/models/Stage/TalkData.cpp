/*
 * Copies the columns of a talk row into fields by name, leaving the order and meaning of the lines
 * to whoever reads them.
 */
#include "models/Stage/TalkData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool TalkData::initWithDict(eng::Map* row)
{
    levelId_ = ConfigRow::intAt(row, "level_id");
    talkOrder_ = ConfigRow::intAt(row, "talk_order");
    cardId_ = ConfigRow::intAt(row, "card_id");
    talkType_ = ConfigRow::intAt(row, "talk_type");
    talkContent_ = ConfigRow::textAt(row, "talk_content");
    emotionIcon_ = ConfigRow::intAt(row, "emotion_icon");
    side_ = ConfigRow::intAt(row, "side");
    return true;
}
