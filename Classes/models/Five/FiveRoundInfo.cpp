/*
 * Reads one round's standing in wire order; a null or short body gives false, and fields already
 * read stay set.
 */
#include "models/Five/FiveRoundInfo.h"

#include "util/RecordFields.h"

bool FiveRoundInfo::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, round_) && RecordFields::i32(*body, winCnt_) && RecordFields::i32(*body, score_) &&
           RecordFields::i32(*body, rankNow_) && RecordFields::i32(*body, timeStart_) &&
           RecordFields::i32(*body, timeEnd_);
}
