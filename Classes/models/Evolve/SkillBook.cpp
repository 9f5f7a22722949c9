/*
 * Reads one skill-book stack in wire order, stopping at the first field that cannot be read.
 */
#include "models/Evolve/SkillBook.h"

#include "util/RecordFields.h"

bool SkillBook::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::text(*body, roleCardSplitId_) && RecordFields::i32(*body, id_) &&
           RecordFields::text(*body, name_) && RecordFields::text(*body, desc_) && RecordFields::i32(*body, cnt_);
}
