#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One team of the five-player tournament, in the form its answer gives:
/// the team list's (664, 668), the second round's (682) or a winner's (680,
/// members only). Reference-counted; main thread only.
class FiveTeam : public eng::Object {
public:
    static FiveTeam* create() { return eng::make<FiveTeam>(); }
    bool init();
    /// List form: `i32 id | str desc | i32 cnt | str key | i32 pic | u8
    /// evolveStatus | i32 lv | str name`. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// Second-round form: `i32 id | i32 teamTag | i32 score | i32 cnt | i32
    /// pic | u8 evolveStatus | i32 lv | str name`.
    [[nodiscard]] bool initWithRound2Data(eng::Text* body);
    /// Winner form: `i16 n | n × Fives` (member form) into the members.
    [[nodiscard]] bool initWithWinnerData(eng::Text* body);

    virtual int getPos() const { return pos_; }
    virtual void setPos(int value) { pos_ = value; }
    virtual int getId() const { return id_; }
    virtual void setId(int value) { id_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual eng::Text* getName() const { return name_.get(); }
    virtual void setName(eng::Text* value) { name_ = value; }
    /// Member count (of five); in the second round the group view's count.
    virtual int getCnt() const { return cnt_; }
    virtual void setCnt(int value) { cnt_ = value; }
    /// The join key; empty when the team has none.
    virtual eng::Text* getKey() const { return key_.get(); }
    virtual void setKey(eng::Text* value) { key_ = value; }
    /// Head picture number ("%d_head.png").
    virtual int getPic() const { return pic_; }
    virtual void setPic(int value) { pic_ = value; }
    virtual int getEvolveStatus() const { return evolveStatus_; }
    virtual void setEvolveStatus(int value) { evolveStatus_ = value; }
    virtual int getLv() const { return lv_; }
    virtual void setLv(int value) { lv_ = value; }
    /// The members (Fives), when an answer carried them.
    virtual eng::List* getFives() const { return fives_.get(); }
    virtual void setFives(eng::List* value) { fives_ = value; }
    /// Second round: the team's group number.
    virtual int getTeamTag() const { return teamTag_; }
    virtual void setTeamTag(int value) { teamTag_ = value; }
    /// Second round: the team's score.
    virtual int getScore() const { return score_; }
    virtual void setScore(int value) { score_ = value; }

private:
    [[nodiscard]] bool readLooks(eng::Text& body);

    int pos_ = 0;
    int id_ = 0;
    eng::Ref<eng::Text> desc_;
    eng::Ref<eng::Text> name_;
    int cnt_ = 0;
    eng::Ref<eng::Text> key_;
    int pic_ = 0;
    int evolveStatus_ = 0;
    int lv_ = 0;
    eng::Ref<eng::List> fives_;
    int teamTag_ = 0;
    int score_ = 0;
};
