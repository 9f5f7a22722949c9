#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Battle/BattleCardState.h"
#include "models/Card.h"

/// A card as it takes part in one action or technology of a turn: its
/// change, the skills that show an effect and its buffs afterwards, with
/// the battle's card of that id. Reference-counted; its action or
/// technology holds it.
class BattleCard : public eng::Object {
public:
    static BattleCard* create() { return eng::make<BattleCard>(); }
    bool init();
    /// `str playerCardId | state | i16 n | n × i32 skillId | i16 m |
    /// m × i32 buffId`, then finds the card of that id in the battle the
    /// battle model holds. True when it was read whole and found.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// The same form and look-up; true when the record was read whole, found
    /// or not (`getCard()` tells), false when the body ends inside it.
    [[nodiscard]] bool readFields(eng::Text& body);

    virtual eng::Text* getPlayerCardId() const { return playerCardId_.get(); }
    virtual void setPlayerCardId(eng::Text* value) { playerCardId_ = value; }
    virtual BattleCardState* getCardState() const { return cardState_.get(); }
    virtual void setCardState(BattleCardState* value) { cardState_ = value; }
    /// Integer objects: skills of the card that show an effect here.
    virtual eng::List* getSkillIdList() const { return skillIdList_.get(); }
    virtual void setSkillIdList(eng::List* value) { skillIdList_ = value; }
    /// Integer objects: the card's buff ids after the action.
    virtual eng::List* getBuffList() const { return buffList_.get(); }
    virtual void setBuffList(eng::List* value) { buffList_ = value; }
    /// The battle's card with this id (not on the wire).
    virtual Card* getCard() const { return card_.get(); }
    virtual void setCard(Card* value) { card_ = value; }

private:
    eng::Ref<eng::Text> playerCardId_;
    eng::Ref<BattleCardState> cardState_;
    eng::Ref<eng::List> skillIdList_;
    eng::Ref<eng::List> buffList_;
    eng::Ref<Card> card_;
};
