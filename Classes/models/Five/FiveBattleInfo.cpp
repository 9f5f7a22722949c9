/*
 * Reads one knockout match from the body, left to right: each && stops the chain at the first
 * short field, so later fields keep their former values.
 */
#include "models/Five/FiveBattleInfo.h"

#include "util/RecordFields.h"

bool FiveBattleInfo::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    // Cleared before reading, so a match read again starts with no loser marks.
    isAttLose_ = false;
    isDefLose_ = false;
    return RecordFields::i32(*body, levelId_) && RecordFields::i32(*body, attId_) &&
           RecordFields::i32(*body, attPic_) && RecordFields::byte(*body, attEvolveStatus_) &&
           RecordFields::i32(*body, attLv_) && RecordFields::i32(*body, attScore_) &&
           RecordFields::i32(*body, defId_) && RecordFields::i32(*body, defPic_) &&
           RecordFields::byte(*body, defEvolveStatus_) && RecordFields::i32(*body, defLv_) &&
           RecordFields::i32(*body, defScore_) && RecordFields::i32(*body, winnerId_);
}
