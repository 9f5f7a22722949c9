#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A card's change in one action or technology: its move code and its
/// attack and hit points before and after. Reference-counted; its
/// BattleCard holds it.
class BattleCardState : public eng::Object {
public:
    /// Move codes acted on after the action's other effects.
    static constexpr int kTombToHand = 9;
    static constexpr int kTableToHand = 10;
    static constexpr int kTombToTable = 11;
    static constexpr int kTombToHandToo = 12;

    static BattleCardState* create() { return eng::make<BattleCardState>(); }
    bool init() { return true; }
    /// `u8 state | i32 addAttack | i32 addHp | i32 remainAttack |
    /// i32 remainHp` (another order than the properties'). False when the
    /// body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getState() const { return state_; }
    virtual void setState(int value) { state_ = value; }
    virtual int getAddAttack() const { return addAttack_; }
    virtual void setAddAttack(int value) { addAttack_ = value; }
    virtual int getRemainAttack() const { return remainAttack_; }
    virtual void setRemainAttack(int value) { remainAttack_ = value; }
    /// Negative for damage.
    virtual int getAddHp() const { return addHp_; }
    virtual void setAddHp(int value) { addHp_ = value; }
    /// 0: the card died.
    virtual int getRemainHp() const { return remainHp_; }
    virtual void setRemainHp(int value) { remainHp_ = value; }
    virtual int getCdTurn() const { return cdTurn_; }
    virtual void setCdTurn(int value) { cdTurn_ = value; }

private:
    int state_ = 0;
    int addAttack_ = 0;
    int remainAttack_ = 0;
    int addHp_ = 0;
    int remainHp_ = 0;
    int cdTurn_ = 0;
};
