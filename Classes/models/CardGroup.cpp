#include "models/CardGroup.h"

#include <string>

#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "util/RecordFields.h"

bool CardGroup::init()
{
    cardList_ = eng::List::create();
    reinforceCardList_ = eng::List::create();
    return true;
}

Card* CardGroup::getPlayerReinforceCard() const { return playerReinforceCard_.get(); }

void CardGroup::setPlayerReinforceCard(Card* value) { playerReinforceCard_ = value; }

bool CardGroup::initWithData(eng::Text* body)
{
    cardList_->clear();
    if (body == nullptr) return true;
    RecordFields::i32(*body, cardGroupId_);
    const int n = RecordFields::count(*body);
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    for (int i = 0; i < n; ++i) {
        std::string id;
        if (!ParseUtil::readString(*body, id)) break;
        Card* card = role != nullptr ? role->getCardDict()->get<Card>(id) : nullptr;
        if (card != nullptr) cardList_->push(card);
    }
    return true;
}

bool CardGroup::initWithBattleData(eng::Text* body)
{
    cardList_->clear();
    reinforceCardList_->clear();
    // Only a reinforcement card of this record may be reported: a list of
    // game-supplied cards alone must not keep the one of an earlier record.
    playerReinforceCard_ = nullptr;
    if (body == nullptr) return true;
    RecordFields::i32(*body, cardGroupId_);
    const int n = RecordFields::count(*body);
    // A count beyond the body's end reads no empty cards.
    for (int i = 0; i < n && !body->empty(); ++i) {
        Card* card = Card::create();
        card->initWithBattleData(body);
        cardList_->push(card);
    }
    const int m = RecordFields::count(*body);
    for (int i = 0; i < m && !body->empty(); ++i) {
        Card* card = Card::create();
        card->initWithBattleData(body);
        // Ids the game supplies start with "n"; any other is a role's card.
        if (card->getPlayerCardId()->view().substr(0, 1) == "n") {
            card->setCardType(Card::kGameReinforce);
        } else {
            card->setCardType(Card::kPlayerReinforce);
            playerReinforceCard_ = card;
        }
        reinforceCardList_->push(card);
    }
    return true;
}

bool CardGroup::checkCardInGroup(Card* card) const { return card != nullptr && cardList_->contains(card); }
