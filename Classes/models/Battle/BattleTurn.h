#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One turn of one side: the cards it put on its table, its technologies,
/// its actions and the battle's result when the turn ends it.
/// Reference-counted; the battle's turn list holds it.
class BattleTurn : public eng::Object {
public:
    static BattleTurn* create() { return eng::make<BattleTurn>(); }
    bool init();
    /// `i32 turn | i16 n | n × str playerCardId | i16 t | t × technology |
    /// i16 a | a × action | u8 result`. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getTurn() const { return turn_; }
    virtual void setTurn(int value) { turn_ = value; }
    /// Text objects: player card ids put on the table this turn.
    virtual eng::List* getPutCardList() const { return putCardList_.get(); }
    virtual void setPutCardList(eng::List* value) { putCardList_ = value; }
    /// BattleTech records, played before the actions.
    virtual eng::List* getBattleTechList() const { return battleTechList_.get(); }
    virtual void setBattleTechList(eng::List* value) { battleTechList_ = value; }
    /// BattleAction records, in playing order.
    virtual eng::List* getBattleActionList() const { return battleActionList_.get(); }
    virtual void setBattleActionList(eng::List* value) { battleActionList_ = value; }
    /// 0: the battle goes on; otherwise its result.
    virtual int getResult() const { return result_; }
    virtual void setResult(int value) { result_ = value; }

private:
    int turn_ = 0;
    eng::Ref<eng::List> putCardList_;
    eng::Ref<eng::List> battleTechList_;
    eng::Ref<eng::List> battleActionList_;
    int result_ = 0;
};
