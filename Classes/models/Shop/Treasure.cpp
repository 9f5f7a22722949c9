/*
 * Reads one reward box in wire order; the && chain gives false at the first field that cannot be
 * read.
 */
#include "models/Shop/Treasure.h"

#include "util/RecordFields.h"

bool Treasure::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::text(*body, roleRewardBoxId_) && RecordFields::text(*body, name_) &&
           RecordFields::text(*body, desc_) && RecordFields::i32(*body, icon_) && RecordFields::i32(*body, cnt_) &&
           RecordFields::text(*body, info_) && RecordFields::byte(*body, type_);
}
