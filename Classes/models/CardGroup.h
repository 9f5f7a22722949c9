#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"

/// One card group (team). Reference-counted; the player's group dictionary owns it.
class CardGroup : public eng::Object {
public:
    static CardGroup* create() { return eng::make<CardGroup>(); }
    bool init()
    {
        cardList_ = eng::List::create();
        return true;
    }

    /// The group's cards in slot order.
    virtual eng::List* getCardList() const { return cardList_.get(); }
    virtual void setCardList(eng::List* value) { cardList_ = value; }

private:
    eng::Ref<eng::List> cardList_;
};
