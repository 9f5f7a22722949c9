/*
 * Reads a turn front to back and appends to the lists made in init. The steps are chained with &&,
 * so a cut leaves the later lists empty and result_ at 0.
 */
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
                        // A cut id ends the read: of 3 ids with the last cut, putCardList_ keeps
                        // 2.
                        if (!RecordFields::text(b, id)) return false;
                        putCardList_->push(id.get());
                        return true;
                    }) &&
           readRecordList<BattleTech>(*body, "BattleTurn techs", *battleTechList_) &&
           readRecordList<BattleAction>(*body, "BattleTurn actions", *battleActionList_) &&
           RecordFields::byte(*body, result_);
}
