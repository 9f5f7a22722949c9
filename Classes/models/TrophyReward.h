#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "models/TrophyRewardData.h"

/// The player's state of one achievement. Reference-counted; the friend
/// model's lists own it. Its config row is a plain (weak) reference.
class TrophyReward : public eng::Object {
public:
    static TrophyReward* create() { return eng::make<TrophyReward>(); }
    bool init() { return true; }
    /// `i32 trophyId | u8 got`. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);
    /// `i32 type | i32 progress`. False when the body ends inside it.
    [[nodiscard]] bool initWithProgress(eng::Text* body);
    /// `i32 trophyId | i32 progress`, not yet claimed. False when the body ends inside it.
    [[nodiscard]] bool initWithDataNew(eng::Text* body);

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
    virtual TrophyRewardData* getData() const { return data_.get(); }
    virtual void setData(TrophyRewardData* value) { data_ = value; }

private:
    int trophyId_ = 0;
    int type_ = 0;
    int progress_ = 0;
    bool isGot_ = false;
    bool isGetAble_ = false;
    eng::WeakRef<TrophyRewardData> data_;
};
