#pragma once
#include "engine/core/Object.h"
#include "models/CardGroup.h"

/// The player's role record. Reference-counted; the session model owns it.
class Player : public eng::Object {
public:
    static Player* create() { return eng::make<Player>(); }
    bool init() { return true; }

    /// The current card group, or null.
    virtual CardGroup* getCardGroup() const { return cardGroup_.get(); }
    virtual void setCardGroup(CardGroup* value) { cardGroup_ = value; }
    /// Edition switch: when false, notices are queued but never opened.
    virtual bool getQuindleSuperIO() const { return quindleSuperIO_; }
    virtual void setQuindleSuperIO(bool value) { quindleSuperIO_ = value; }

private:
    eng::Ref<CardGroup> cardGroup_;
    bool quindleSuperIO_ = false;
};
