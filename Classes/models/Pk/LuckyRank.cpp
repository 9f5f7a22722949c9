/*
 * Fills one lucky-rank row from an answer body, reading field after field in wire order and
 * stopping at the first that is cut.
 */
#include "models/Pk/LuckyRank.h"

#include "util/RecordFields.h"

bool LuckyRank::init()
{
    name_ = eng::Text::create();
    id_ = eng::Text::create();
    glod_ = eng::Text::create();
    return true;
}

bool LuckyRank::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::text(*body, id_) && RecordFields::text(*body, name_) && RecordFields::i32(*body, rank_) &&
           RecordFields::text(*body, glod_);
}
