#include "models/Battle/BattleTurn.h"

#include "models/Battle/BattleAction.h"
#include "models/Battle/BattleTech.h"
#include "util/RecordFields.h"

bool BattleTurn::init()
{
    putCardList_ = eng::List::create();
    battleTechList_ = eng::List::create();
    battleActionList_ = eng::List::create();
    return true;
}

bool BattleTurn::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    RecordFields::i32(*body, turn_);
    int n = RecordFields::count(*body);
    for (int k = 0; k < n; ++k) {
        eng::Ref<eng::Text> id = eng::Text::create();
        RecordFields::text(*body, id);
        putCardList_->push(id.get());
    }
    n = RecordFields::count(*body);
    for (int k = 0; k < n; ++k) {
        BattleTech* tech = BattleTech::create();
        tech->initWithData(body);
        battleTechList_->push(tech);
    }
    n = RecordFields::count(*body);
    for (int k = 0; k < n; ++k) {
        BattleAction* action = BattleAction::create();
        action->initWithData(body);
        battleActionList_->push(action);
    }
    RecordFields::byte(*body, result_);
    return true;
}
