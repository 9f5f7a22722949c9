/*
 * Builds a card group from either of two records, both of which start with the group id. The
 * role's record carries only card ids, which are looked up among the session role's cards, so the
 * group shares those objects. The battle record carries whole cards, so new ones are created.
 * init() must run first, because both readers clear lists that it makes.
 */
#include "models/CardGroup.h"

#include <string>

#include "models/Card.h"
#include "models/MainGameModel.h"
#include "models/Player.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

bool CardGroup::init()
{
    cardList_ = eng::List::create();
    reinforceCardList_ = eng::List::create();
    return true;
}

Card* CardGroup::getPlayerReinforceCard() const
{
    return playerReinforceCard_.get();
}

void CardGroup::setPlayerReinforceCard(Card* value)
{
    playerReinforceCard_ = value;
}

bool CardGroup::initWithData(eng::Text* body)
{
    cardList_->clear();
    // A null body is a success that leaves the group empty under its old id.
    if (body == nullptr) return true;
    Player* role = MainGameModel::sharedMainGameModel()->getPlayer();
    return RecordFields::i32(*body, cardGroupId_) && readList(*body, "CardGroup cards", [this, role](eng::Text& b) {
               std::string id;
               // The id is read before the lookup, so a card that is then skipped has still used
               // up its bytes and the next entry starts at the right place.
               if (!ParseUtil::readString(b, id)) return false;
               Card* card = role != nullptr ? role->getCardDict()->get<Card>(id) : nullptr;
               if (card != nullptr) cardList_->push(card);
               return true;
           });
}

bool CardGroup::initWithBattleData(eng::Text* body)
{
    cardList_->clear();
    reinforceCardList_->clear();
    // Only a reinforcement card of this record may be reported: a list of
    // game-supplied cards alone must not keep the one of an earlier record.
    playerReinforceCard_ = nullptr;
    if (body == nullptr) return true;
    return RecordFields::i32(*body, cardGroupId_) &&
           readList(*body, "CardGroup battle cards",
                    [this](eng::Text& b) {
                        Card* card = Card::create();
                        if (!card->initWithBattleData(&b)) return false;
                        cardList_->push(card);
                        return true;
                    }) &&
           readList(*body, "CardGroup reinforcement cards", [this](eng::Text& b) {
               Card* card = Card::create();
               if (!card->initWithBattleData(&b)) return false;
               // Ids the game supplies start with "n"; any other is a role's card.
               if (card->getPlayerCardId()->view().substr(0, 1) == "n") {
                   card->setCardType(Card::kGameReinforce);
               } else {
                   card->setCardType(Card::kPlayerReinforce);
                   // With several such cards the last one read stays here. This reference does not
                   // own the card; the push into the reinforcement list does.
                   playerReinforceCard_ = card;
               }
               reinforceCardList_->push(card);
               return true;
           });
}

bool CardGroup::checkCardInGroup(Card* card) const
{
    return card != nullptr && cardList_->contains(card);
}
