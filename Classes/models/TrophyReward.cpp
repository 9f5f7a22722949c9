/*
 * Decodes three server layouts into one achievement state, each touching only its own fields; a
 * null body counts as success.
 */
#include "models/TrophyReward.h"

#include "util/RecordFields.h"

bool TrophyReward::initWithData(eng::Text* body)
{
    if (body == nullptr) {
        return true;
    }
    return RecordFields::i32(*body, trophyId_) && RecordFields::flag(*body, isGot_);
}

bool TrophyReward::initWithProgress(eng::Text* body)
{
    if (body == nullptr) {
        return true;
    }
    return RecordFields::i32(*body, type_) && RecordFields::i32(*body, progress_);
}

bool TrophyReward::initWithDataNew(eng::Text* body)
{
    // Cleared before the null check, so even a null body resets it.
    isGot_ = false;
    return body == nullptr || (RecordFields::i32(*body, trophyId_) && RecordFields::i32(*body, progress_));
}
