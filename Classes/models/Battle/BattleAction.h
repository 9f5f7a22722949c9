#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/Battle/BattleCard.h"

/// One action of a turn: its kind and skill, the acting card, the cards
/// acted upon and the change of both participants' hit points.
/// Reference-counted; its turn holds it.
class BattleAction : public eng::Object {
public:
    static BattleAction* create() { return eng::make<BattleAction>(); }
    bool init();
    /// `u8 actionType | i32 skillId | u8 hasAttacker | (card in action when
    /// hasAttacker is 1) | i16 n | n × card in action | i32 addPlayerHp |
    /// i32 addOppHp`. Cards not in the battle are read and dropped (an
    /// attacker not found is none). False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getActionType() const { return actionType_; }
    virtual void setActionType(int value) { actionType_ = value; }
    /// 0: none.
    virtual int getSkillId() const { return skillId_; }
    virtual void setSkillId(int value) { skillId_ = value; }
    /// The acting card, or null.
    virtual BattleCard* getAttacker() const { return attacker_.get(); }
    virtual void setAttacker(BattleCard* value) { attacker_ = value; }
    /// BattleCard records.
    virtual eng::List* getDefenderList() const { return defenderList_.get(); }
    virtual void setDefenderList(eng::List* value) { defenderList_ = value; }
    virtual int getAddPlayerHp() const { return addPlayerHp_; }
    virtual void setAddPlayerHp(int value) { addPlayerHp_ = value; }
    virtual int getAddOppHp() const { return addOppHp_; }
    virtual void setAddOppHp(int value) { addOppHp_ = value; }

private:
    int actionType_ = 0;
    int skillId_ = 0;
    eng::Ref<BattleCard> attacker_;
    eng::Ref<eng::List> defenderList_;
    int addPlayerHp_ = 0;
    int addOppHp_ = 0;
};
