#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

namespace eng {
class Map;
}

/// The reward of one sign-in day, a row of "signRewardData.plist". Reference-counted; the config tables own it.
class SignRewardData : public eng::Object {
public:
    static SignRewardData* create() { return eng::make<SignRewardData>(); }
    bool init() { return true; }
    /// Reads the row's columns (a missing one reads as 0 or the empty text); returns true.
    virtual bool initWithDict(eng::Map* row);

    virtual int getSignDays() const { return signDays_; }
    virtual void setSignDays(int value) { signDays_ = value; }
    virtual int getRewardId() const { return rewardId_; }
    virtual void setRewardId(int value) { rewardId_ = value; }
    virtual int getIcon() const { return icon_; }
    virtual void setIcon(int value) { icon_ = value; }
    virtual eng::Text* getRewardDesc() const { return rewardDesc_.get(); }
    virtual void setRewardDesc(eng::Text* value) { rewardDesc_ = value; }

private:
    int signDays_ = 0;
    int rewardId_ = 0;
    int icon_ = 0;
    eng::Ref<eng::Text> rewardDesc_;
};
