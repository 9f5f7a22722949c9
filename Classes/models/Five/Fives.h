#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One player of the five-player tournament: a featured player of the main
/// screen (view form), a member of a team or an applicant (member form).
/// Reference-counted; main thread only.
class Fives : public eng::Object {
public:
    static Fives* create() { return eng::make<Fives>(); }
    bool init();
    /// View form: `str roleId | i32 head | u8 evolveStatus | str name | i32
    /// level | i32 cnt | i32 timeToWorship`. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// Member form: `str roleId | i32 head | u8 evolveStatus | str name | i32
    /// level | i32 encourage | i16 n | n × Card` (the card list emptied
    /// first). False when the body ends inside it.
    [[nodiscard]] bool initWithData2(eng::Text* body);

    virtual eng::Text* getRoleID() const { return roleId_.get(); }
    virtual void setRoleID(eng::Text* value) { roleId_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    /// The member's tournament line-up of Card (member form only).
    virtual eng::List* getCardList() const { return cardList_.get(); }
    virtual void setCardList(eng::List* value) { cardList_ = value; }
    /// Head picture number ("%d_head.png").
    virtual int getHead() const { return head_; }
    virtual void setHead(int value) { head_ = value; }
    virtual int getEvolveStatus() const { return evolveStatus_; }
    virtual void setEvolveStatus(int value) { evolveStatus_ = value; }
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int value) { level_ = value; }
    /// Featured players: the worship counter; a worship needs it above 0.
    virtual int getCnt() const { return cnt_; }
    virtual void setCnt(int value) { cnt_ = value; }
    /// Team members: the encourage (buff) level, shown as "+%d".
    virtual int getEncourage() const { return encourage_; }
    virtual void setEncourage(int value) { encourage_ = value; }
    virtual bool getCanWorship() const { return canWorship_; }
    virtual void setCanWorship(bool value) { canWorship_ = value; }
    /// Featured players: the server second from which a worship is possible again.
    virtual int getTimeToWorship() const { return timeToWorship_; }
    virtual void setTimeToWorship(int value) { timeToWorship_ = value; }

private:
    [[nodiscard]] bool readHead(eng::Text& body);

    eng::Ref<eng::Text> roleId_;
    eng::Ref<eng::Text> name_;
    eng::Ref<eng::List> cardList_;
    int head_ = 0;
    int evolveStatus_ = 0;
    int level_ = 0;
    int cnt_ = 0;
    int encourage_ = 0;
    bool canWorship_ = false;
    int timeToWorship_ = 0;
};
