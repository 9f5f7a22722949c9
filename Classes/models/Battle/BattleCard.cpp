/*
 * Reads one card record and ties it by id to the card of the current battle. readFields tells only
 * whether the bytes were whole, while initWithData also demands the card.
 */
#include "models/Battle/BattleCard.h"

#include "engine/core/Int.h"
#include "models/Battle/Battle.h"
#include "models/BattleModel.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

namespace {
bool readIds(eng::Text& body, const char* what, eng::List& into)
{
    return readList(body, what, [&into](eng::Text& b) {
        int id = 0;
        if (!RecordFields::i32(b, id)) return false;
        into.push(eng::Int::create(id));
        return true;
    });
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
    return body != nullptr && readFields(*body) && card_ != nullptr;
}

bool BattleCard::readFields(eng::Text& body)
{
    // The && chain keeps the wire order and stops at the first failed read.
    const bool whole = RecordFields::text(body, playerCardId_) && cardState_->initWithData(&body) &&
                       readIds(body, "BattleCard skills", *skillIdList_) &&
                       readIds(body, "BattleCard buffs", *buffList_);
    // The look-up runs even after a cut, so a found card does not prove a whole record.
    Battle* battle = BattleModel::shareBattleModel()->getBattle();
    card_ = battle != nullptr ? battle->getCardById(playerCardId_->str()) : nullptr;
    return whole;
}
