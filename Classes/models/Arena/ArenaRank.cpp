/*
 * Reads one chart row in wire order; the && chain stops at the first missing field, and fields
 * read before it keep their new values.
 */
#include "models/Arena/ArenaRank.h"

#include "util/RecordFields.h"

bool ArenaRank::init()
{
    roleId_ = eng::Text::create();
    roleName_ = eng::Text::create();
    return true;
}

bool ArenaRank::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::text(*body, roleId_) && RecordFields::text(*body, roleName_) &&
           RecordFields::i32(*body, level_) && RecordFields::i32(*body, rolePic_) && RecordFields::i32(*body, rank_) &&
           RecordFields::i32(*body, score_);
}
