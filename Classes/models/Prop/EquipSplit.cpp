/*
 * Reads one fragment stack in record order; the first failed read stops the chain, leaving later
 * fields untouched.
 */
#include "models/Prop/EquipSplit.h"

#include "util/RecordFields.h"

bool EquipSplit::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::text(*body, roleEquipSplitId_) && RecordFields::i32(*body, id_) &&
           RecordFields::text(*body, name_) && RecordFields::text(*body, desc_) && RecordFields::i32(*body, count_) &&
           RecordFields::i32(*body, needCount_);
}
