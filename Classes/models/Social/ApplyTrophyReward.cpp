/*
 * Reads the role's state of one invitation achievement; type, claimable flag and config row come
 * through the setters.
 */
#include "models/Social/ApplyTrophyReward.h"

#include "util/RecordFields.h"

bool ApplyTrophyReward::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, trophyId_) && RecordFields::i32(*body, progress_) &&
           RecordFields::flag(*body, isGot_);
}
