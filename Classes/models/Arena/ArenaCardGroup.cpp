/*
 * Rebuilds the team by matching the ids in a body against the role's own cards, so the list shares
 * those Card objects. init must run first, as reading and resetting both use the list.
 */
#include "models/Arena/ArenaCardGroup.h"

#include <string>

#include "models/Arena/ListCount.h"
#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

bool ArenaCardGroup::init()
{
    cardList_ = eng::List::create();
    return true;
}

bool ArenaCardGroup::initWithData(eng::Text* body)
{
    cardList_->clear();
    if (body == nullptr) return false;
    // Taken apart from readList, so the count stays as announced: 5 ids with one not owned give
    // count 5 and 4 cards.
    if (const std::optional<int> announced = peekListCount(*body)) count_ = *announced;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return readList(*body, "ArenaCardGroup cards", [this, role](eng::Text& b) {
        std::string id;
        if (!ParseUtil::readString(b, id)) return false;
        Card* card = role != nullptr ? role->getCardDict()->get<Card>(id) : nullptr;
        if (card != nullptr) cardList_->push(card);
        return true;
    });
}

void ArenaCardGroup::resetData()
{
    count_ = 0;
    cardList_->clear();
    replaceCard_ = nullptr;
    chooseCard_ = nullptr;
}

void ArenaCardGroup::setReplaceCard(Card* value)
{
    replaceCard_ = value;
}

void ArenaCardGroup::setChooseCard(Card* value)
{
    chooseCard_ = value;
}
