#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A special buff effect on one card: the buff and the attack and hit
/// points it changed. Reference-counted.
class BattleSPEffect : public eng::Object {
public:
    static BattleSPEffect* create() { return eng::make<BattleSPEffect>(); }
    bool init();
    /// `str playerCardId | i32 buffId | i32 addAttack | i32 addHp`. False
    /// when the body ends inside it (the fields read stay).
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual eng::Text* getPlayerCardId() const { return playerCardId_.get(); }
    virtual void setPlayerCardId(eng::Text* value) { playerCardId_ = value; }
    virtual int getBuffId() const { return buffId_; }
    virtual void setBuffId(int value) { buffId_ = value; }
    virtual int getAddAttack() const { return addAttack_; }
    virtual void setAddAttack(int value) { addAttack_ = value; }
    virtual int getAddHp() const { return addHp_; }
    virtual void setAddHp(int value) { addHp_ = value; }

private:
    eng::Ref<eng::Text> playerCardId_;
    int buffId_ = 0;
    int addAttack_ = 0;
    int addHp_ = 0;
};
