/*
 * Reads the card id, buff and two changes in wire order; a null body counts as success and changes
 * nothing.
 */
#include "models/Battle/BattleSPEffect.h"

#include "util/RecordFields.h"

bool BattleSPEffect::init()
{
    playerCardId_ = eng::Text::create();
    return true;
}

bool BattleSPEffect::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    return RecordFields::text(*body, playerCardId_) && RecordFields::i32(*body, buffId_) &&
           RecordFields::i32(*body, addAttack_) && RecordFields::i32(*body, addHp_);
}
