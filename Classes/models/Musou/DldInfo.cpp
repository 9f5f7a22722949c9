/*
 * Decodes one entry from a message body; the && chain reads the fields in wire order and stops at
 * the first failed read.
 */
#include "models/Musou/DldInfo.h"

#include "util/RecordFields.h"

bool DldInfo::initWithData(eng::Text& body)
{
    return RecordFields::i32(body, id_) && RecordFields::text(body, name_) && RecordFields::i32(body, pic_) &&
           RecordFields::i32(body, level_) && RecordFields::i32(body, star_) && RecordFields::text(body, desc_) &&
           RecordFields::i32(body, cost_) && RecordFields::i32(body, monsterId_) && RecordFields::text(body, nameTw_);
}
