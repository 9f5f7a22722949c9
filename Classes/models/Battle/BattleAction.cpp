#include "models/Battle/BattleAction.h"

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
    RecordFields::byte(*body, actionType_);
    RecordFields::i32(*body, skillId_);
    int hasAttacker = 0;
    RecordFields::byte(*body, hasAttacker);
    if (hasAttacker == kHasAttacker) {
        BattleCard* card = BattleCard::create();
        attacker_ = card->initWithData(body) ? card : nullptr;
    }
    const int n = RecordFields::count(*body);
    for (int k = 0; k < n; ++k) {
        BattleCard* card = BattleCard::create();
        if (card->initWithData(body)) defenderList_->push(card);
    }
    RecordFields::i32(*body, addPlayerHp_);
    RecordFields::i32(*body, addOppHp_);
    return true;
}
