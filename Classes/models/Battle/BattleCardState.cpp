/*
 * Reads the five wire fields in order, stopping at the first that fails; cdTurn_ is not among
 * them.
 */
#include "models/Battle/BattleCardState.h"

#include "util/RecordFields.h"

bool BattleCardState::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    return RecordFields::byte(*body, state_) && RecordFields::i32(*body, addAttack_) &&
           RecordFields::i32(*body, addHp_) && RecordFields::i32(*body, remainAttack_) &&
           RecordFields::i32(*body, remainHp_);
}
