#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

class Card;

/// One card group (team): its cards in slot order and, in a battle record,
/// the reinforcement cards that join it. The cards of a role's group are the
/// role's own card objects. Reference-counted; the role's group dictionary
/// (or a battle participant) owns it.
class CardGroup : public eng::Object {
public:
    static CardGroup* create() { return eng::make<CardGroup>(); }
    bool init();
    /// The group record `i32 cardGroupId | i16 n | n × str playerCardId`:
    /// the card list is emptied and refilled with the session role's cards
    /// of those ids, in order (ids the role does not hold are skipped).
    /// False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// The battle card group `i32 cardGroupId | i16 n | n × battle card |
    /// i16 m | m × battle card` (cards, then reinforcement cards). False when
    /// the body ends inside it (the cards read whole before the cut stay).
    [[nodiscard]] bool initWithBattleData(eng::Text* body);
    /// Whether the card list holds this very card.
    bool checkCardInGroup(Card* card) const;

    virtual int getCardGroupId() const { return cardGroupId_; }
    virtual void setCardGroupId(int value) { cardGroupId_ = value; }
    /// The group's cards in slot order.
    virtual eng::List* getCardList() const { return cardList_.get(); }
    virtual void setCardList(eng::List* value) { cardList_ = value; }
    virtual eng::List* getReinforceCardList() const { return reinforceCardList_.get(); }
    virtual void setReinforceCardList(eng::List* value) { reinforceCardList_ = value; }
    /// The reinforcement card of another role (not retained: the
    /// reinforcement list holds it).
    virtual Card* getPlayerReinforceCard() const;
    virtual void setPlayerReinforceCard(Card* value);

private:
    int cardGroupId_ = 0;
    eng::Ref<eng::List> cardList_;
    eng::Ref<eng::List> reinforceCardList_;
    eng::WeakRef<Card> playerReinforceCard_;
};
