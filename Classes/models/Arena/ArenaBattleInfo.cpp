/*
 * Decodes one match from an answer body and derives the lose flags from it. The && chain reads in
 * wire order and stops at the first missing field, so fields before a cut already hold new values.
 */
#include "models/Arena/ArenaBattleInfo.h"

#include "util/RecordFields.h"

bool ArenaBattleInfo::init()
{
    attId_ = eng::Text::create();
    defId_ = eng::Text::create();
    winnerId_ = eng::Text::create();
    return true;
}

bool ArenaBattleInfo::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    const bool whole = RecordFields::i32(*body, levelId_) && RecordFields::text(*body, attId_) &&
                       RecordFields::i32(*body, attPic_) && RecordFields::i32(*body, attEvolveStatus_) &&
                       RecordFields::i32(*body, attLv_) && RecordFields::i32(*body, attScore_) &&
                       RecordFields::text(*body, defId_) && RecordFields::i32(*body, defPic_) &&
                       RecordFields::i32(*body, defEvolveStatus_) && RecordFields::i32(*body, defLv_) &&
                       RecordFields::i32(*body, defScore_) && RecordFields::text(*body, winnerId_);
    if (!whole) return false;
    isAttLose_ = false;
    isDefLose_ = false;
    // Scores 0 and 0 with an empty first id leave both flags false; scores 0 and 0 with an id
    // present still go on to the winner test.
    const bool unfilled = attScore_ == 0 && defScore_ == 0 && attId_->empty();
    if (!unfilled) {
        if (attId_->equals(winnerId_->view())) {
            isDefLose_ = true;
        } else {
            isAttLose_ = true;
        }
    }
    return true;
}
