#include "models/Battle/BattleCard.h"

#include "engine/core/Int.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "util/RecordFields.h"

namespace {
void readIds(eng::Text& body, eng::List& into)
{
    const int n = RecordFields::count(body);
    for (int k = 0; k < n; ++k) {
        int id = 0;
        RecordFields::i32(body, id);
        into.push(eng::Int::create(id));
    }
}
}  // namespace

bool BattleCard::init()
{
    playerCardId_ = eng::Text::create();
    cardState_ = BattleCardState::create();
    skillIdList_ = eng::List::create();
    buffList_ = eng::List::create();
    return true;
}

bool BattleCard::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    RecordFields::text(*body, playerCardId_);
    cardState_->initWithData(body);
    readIds(*body, *skillIdList_);
    readIds(*body, *buffList_);
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    card_ = battle != nullptr ? battle->getCardById(playerCardId_->str()) : nullptr;
    return card_ != nullptr;
}
