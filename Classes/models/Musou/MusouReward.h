#pragma once
#include "engine/core/Object.h"

/// The reward a tower position's holder has accrued: its type and value.
/// Reference-counted; its holder's record holds it.
class MusouReward : public eng::Object {
public:
    static MusouReward* create() { return eng::make<MusouReward>(); }
    bool init() { return true; }

    virtual int getRewardType() const { return rewardType_; }
    virtual void setRewardType(int value) { rewardType_ = value; }
    virtual int getValue() const { return value_; }
    virtual void setValue(int value) { value_ = value; }

private:
    int rewardType_ = 0;
    int value_ = 0;
};
