/*
 * Copies one config row into a tutorial step, one column per field. The values are stored as read,
 * without range checks or links between columns, so their meaning is left to the code that uses
 * the step.
 */
#include "models/Guide/SuperGuideData.h"

#include "engine/core/Map.h"
#include "models/ConfigRow.h"

bool SuperGuideData::initWithDict(eng::Map* row)
{
    id_ = ConfigRow::intAt(row, "id");
    openLevel_ = ConfigRow::intAt(row, "open_level");
    type_ = ConfigRow::intAt(row, "type");
    forceGuide_ = ConfigRow::intAt(row, "force_guide");
    keepGuide_ = ConfigRow::intAt(row, "keep_guide");
    touchFunType_ = ConfigRow::intAt(row, "touch_fun_type");
    talkInfo_ = ConfigRow::textAt(row, "talk_info");
    talkPic_ = ConfigRow::intAt(row, "talk_pic");
    picPos_ = ConfigRow::intAt(row, "pic_pos");
    posTorB_ = ConfigRow::intAt(row, "pos_tor_b");
    drawType_ = ConfigRow::intAt(row, "draw_type");
    posX_ = ConfigRow::intAt(row, "pos_x");
    posY_ = ConfigRow::intAt(row, "pos_y");
    width_ = ConfigRow::intAt(row, "width");
    height_ = ConfigRow::intAt(row, "height");
    ip5addY_ = ConfigRow::intAt(row, "ip5add_y");
    textInfo_ = ConfigRow::textAt(row, "text_info");
    // Column names are lookup keys and do not follow one spelling: this one has a capital B, while
    // the similar "pos_tor_b" has none.
    textTorB_ = ConfigRow::intAt(row, "text_torB");
    textAline_ = ConfigRow::intAt(row, "text_aline");
    savePoint_ = ConfigRow::intAt(row, "save_point");
    spTag_ = ConfigRow::intAt(row, "sp_tag");
    soundId_ = ConfigRow::intAt(row, "sound_id");
    return true;
}
