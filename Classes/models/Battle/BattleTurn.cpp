#include "models/Battle/BattleTurn.h"

#include "models/Battle/BattleAction.h"
#include "models/Battle/BattleTech.h"
#include "util/ReadList.h"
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
    return RecordFields::i32(*body, turn_) &&
           readList(*body, "BattleTurn put cards",
                    [this](eng::Text& b) {
                        eng::Ref<eng::Text> id;
                        if (!RecordFields::text(b, id)) return false;
                        putCardList_->push(id.get());
                        return true;
                    }) &&
           readList(*body, "BattleTurn techs",
                    [this](eng::Text& b) {
                        BattleTech* tech = BattleTech::create();
                        if (!tech->initWithData(&b)) return false;
                        battleTechList_->push(tech);
                        return true;
                    }) &&
           readList(*body, "BattleTurn actions",
                    [this](eng::Text& b) {
                        BattleAction* action = BattleAction::create();
                        if (!action->initWithData(&b)) return false;
                        battleActionList_->push(action);
                        return true;
                    }) &&
           RecordFields::byte(*body, result_);
}
