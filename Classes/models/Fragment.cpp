/*
 * Reads a fragment's fields from a body in wire order, stopping at the first failure; a null body
 * succeeds and changes nothing.
 */
#include "models/Fragment.h"

#include "util/RecordFields.h"

bool Fragment::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    return RecordFields::text(*body, roleCardSplitId_) && RecordFields::i32(*body, id_) &&
           RecordFields::text(*body, name_) && RecordFields::text(*body, desc_) && RecordFields::i32(*body, cnt_) &&
           RecordFields::i32(*body, needCnt1_) && RecordFields::i32(*body, t_Id_) &&
           RecordFields::i32(*body, t_NeedCnt2_);
}
