#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One card of a resumed battle as the server left it: where it lies and,
/// by place, its current attack, hit points and buffs (table) or its
/// cool-down (hand). Built by the battle model from the resume answer.
/// Reference-counted; its participant's resume lists hold it.
class BattleResumeCard : public eng::Object {
public:
    /// Where the card lies.
    static constexpr int kInHand = 0;
    static constexpr int kOnTable = 2;
    static constexpr int kInTomb = 3;

    static BattleResumeCard* create() { return eng::make<BattleResumeCard>(); }
    bool init();

    virtual eng::Text* getPlayerCardId() const { return playerCardId_.get(); }
    virtual void setPlayerCardId(eng::Text* value) { playerCardId_ = value; }
    virtual int getCurAttack() const { return curAttack_; }
    virtual void setCurAttack(int value) { curAttack_ = value; }
    virtual int getCurHp() const { return curHp_; }
    virtual void setCurHp(int value) { curHp_ = value; }
    /// Turns left until a hand card may be played; may arrive negative.
    virtual int getCurCd() const { return curCd_; }
    virtual void setCurCd(int value) { curCd_ = value; }
    /// Integer objects: the buff ids of a table card.
    virtual eng::List* getBuffList() const { return buffList_.get(); }
    virtual void setBuffList(eng::List* value) { buffList_ = value; }
    virtual int getStatus() const { return status_; }
    virtual void setStatus(int value) { status_ = value; }

private:
    eng::Ref<eng::Text> playerCardId_;
    int curAttack_ = 0;
    int curHp_ = 0;
    int curCd_ = 0;
    eng::Ref<eng::List> buffList_;
    int status_ = 0;
};
