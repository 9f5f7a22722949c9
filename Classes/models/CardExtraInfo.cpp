/*
 * Fills the bonus record from the front of a message body; a null body counts as success and
 * changes nothing.
 */
#include "models/CardExtraInfo.h"

#include "util/RecordFields.h"

bool CardExtraInfo::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    return RecordFields::text(*body, cardId_) && RecordFields::i32(*body, fmTime_) &&
           RecordFields::i32(*body, attAdd_) && RecordFields::i32(*body, hpAdd_);
}
