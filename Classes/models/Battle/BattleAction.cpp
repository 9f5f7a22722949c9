/*
 * Reads an action straight into its members in stream order. Attacker and defenders go through
 * BattleCard::readFields, which looks each card up in the battle the model holds, so that battle
 * must be set first.
 */
#include "models/Battle/BattleAction.h"

#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {
constexpr int kHasAttacker = 1;
}

bool BattleAction::init()
{
    defenderList_ = eng::List::create();
    return true;
}

bool BattleAction::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    int hasAttacker = 0;
    if (!RecordFields::byte(*body, actionType_) || !RecordFields::i32(*body, skillId_) ||
        !RecordFields::byte(*body, hasAttacker)) {
        return false;
    }
    // With any other value no card record follows, and the defender count comes next in the body.
    if (hasAttacker == kHasAttacker) {
        BattleCard* card = BattleCard::create();
        if (!card->readFields(*body)) return false;
        // readFields succeeds for a card that was not found too, so getCard decides whether the
        // attacker is kept.
        attacker_ = card->getCard() != nullptr ? card : nullptr;
    }
    return readList(*body, "BattleAction defenders",
                    [this](eng::Text& b) {
                        BattleCard* card = BattleCard::create();
                        if (!card->readFields(b)) return false;
                        // A card not in the battle was read only to keep the body aligned.
                        if (card->getCard() != nullptr) defenderList_->push(card);
                        return true;
                    }) &&
           RecordFields::i32(*body, addPlayerHp_) && RecordFields::i32(*body, addOppHp_);
}
