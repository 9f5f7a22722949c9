#include "models/Battle/BattleTech.h"

#include "models/Battle/BattleCard.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

bool BattleTech::init()
{
    affectCardList_ = eng::List::create();
    return true;
}

bool BattleTech::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    return RecordFields::i32(*body, techTypeId_) && readList(*body, "BattleTech cards", [this](eng::Text& b) {
               BattleCard* card = BattleCard::create();
               if (!card->readFields(b)) return false;
               // A card not in the battle was read only to keep the body aligned.
               if (card->getCard() != nullptr) affectCardList_->push(card);
               return true;
           });
}
