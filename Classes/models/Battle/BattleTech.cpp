#include "models/Battle/BattleTech.h"

#include "models/Battle/BattleCard.h"
#include "util/RecordFields.h"

bool BattleTech::init()
{
    affectCardList_ = eng::List::create();
    return true;
}

bool BattleTech::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    RecordFields::i32(*body, techTypeId_);
    const int n = RecordFields::count(*body);
    for (int k = 0; k < n; ++k) {
        BattleCard* card = BattleCard::create();
        if (card->initWithData(body)) affectCardList_->push(card);
    }
    return true;
}
