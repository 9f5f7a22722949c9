#pragma once
#include "engine/core/Object.h"
#include "models/Social/ApplyTrophyData.h"

/// The role's state of one invitation achievement: as the server sent it,
/// or made from a config row it has not sent yet. Reference-counted; the
/// friend model's invitation lists own it. It keeps its config row alive.
class ApplyTrophyReward : public eng::Object {
public:
    static ApplyTrophyReward* create() { return eng::make<ApplyTrophyReward>(); }
    bool init() { return true; }
    /// `i32 trophyId | i32 progress | u8 got`. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual int getTrophyId() const { return trophyId_; }
    virtual void setTrophyId(int value) { trophyId_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    virtual int getProgress() const { return progress_; }
    virtual void setProgress(int value) { progress_ = value; }
    virtual bool getIsGot() const { return isGot_; }
    virtual void setIsGot(bool value) { isGot_ = value; }
    virtual bool getIsGetAble() const { return isGetAble_; }
    virtual void setIsGetAble(bool value) { isGetAble_ = value; }
    /// The config row; null until attached.
    virtual ApplyTrophyData* getData() const { return data_.get(); }
    virtual void setData(ApplyTrophyData* value) { data_ = value; }

private:
    int trophyId_ = 0;
    int type_ = 0;
    int progress_ = 0;
    bool isGot_ = false;
    bool isGetAble_ = false;
    eng::Ref<ApplyTrophyData> data_;
};
