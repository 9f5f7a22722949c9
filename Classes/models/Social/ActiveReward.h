#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// A daily task, an event or an event reward as the server lists it.
/// Reference-counted; the friend model's lists own it (screens may take a
/// claimed one out of the reward list).
class ActiveReward : public eng::Object {
public:
    static ActiveReward* create() { return eng::make<ActiveReward>(); }
    /// Empty texts, picture 1, everything else 0 or false.
    bool init();
    /// The task form (daily tasks and event rewards): `i32 trophyId | i32
    /// progress | u8 isGot | str activeName | str desc | i32 pic | i32 valueY
    /// | i32 type | str desc2`. False when the body ends inside it (the fields
    /// read before the cut keep their new values).
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// The event form: `i32 trophyId | i32 pic | str activeName | str desc`.
    /// False when the body ends inside it.
    [[nodiscard]] bool initWithData2(eng::Text* body);

    virtual int getTrophyId() const { return trophyId_; }
    virtual void setTrophyId(int value) { trophyId_ = value; }
    virtual int getProgress() const { return progress_; }
    virtual void setProgress(int value) { progress_ = value; }
    /// Claimed already.
    virtual bool getIsGot() const { return isGot_; }
    virtual void setIsGot(bool value) { isGot_ = value; }
    /// Claimable now: the progress has reached the goal.
    virtual bool getIsGetAble() const { return isGetAble_; }
    virtual void setIsGetAble(bool value) { isGetAble_ = value; }
    virtual eng::Text* getActiveName() const { return activeName_.get(); }
    virtual void setActiveName(eng::Text* value) { activeName_ = value; }
    virtual eng::Text* getDesc() const { return desc_.get(); }
    virtual void setDesc(eng::Text* value) { desc_ = value; }
    virtual eng::Text* getDesc2() const { return desc2_.get(); }
    virtual void setDesc2(eng::Text* value) { desc2_ = value; }
    /// Picture number of the row's icon.
    virtual int getPic() const { return pic_; }
    virtual void setPic(int value) { pic_ = value; }
    /// The goal the progress must reach.
    virtual int getValueY() const { return valueY_; }
    virtual void setValueY(int value) { valueY_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    /// Start and end of an event, seconds of the Unix epoch (0 when not sent).
    virtual int getTimeStart() const { return timeStart_; }
    virtual void setTimeStart(int value) { timeStart_ = value; }
    virtual int getTimeEnd() const { return timeEnd_; }
    virtual void setTimeEnd(int value) { timeEnd_ = value; }
    virtual eng::Text* getRewardDesc() const { return rewardDesc_.get(); }
    virtual void setRewardDesc(eng::Text* value) { rewardDesc_ = value; }

private:
    int trophyId_ = 0;
    int progress_ = 0;
    bool isGot_ = false;
    bool isGetAble_ = false;
    eng::Ref<eng::Text> activeName_;
    eng::Ref<eng::Text> desc_;
    eng::Ref<eng::Text> desc2_;
    int pic_ = 1;
    int valueY_ = 0;
    int type_ = 0;
    int timeStart_ = 0;
    int timeEnd_ = 0;
    eng::Ref<eng::Text> rewardDesc_;
};
