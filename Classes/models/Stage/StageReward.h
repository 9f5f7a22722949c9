#pragma once
#include "engine/core/Object.h"

/// One star reward of a chapter: not earned yet, claimable or claimed.
/// Reference-counted; its chapter's reward list holds it.
class StageReward : public eng::Object {
public:
    static constexpr int kStatusNotEarned = 0;
    static constexpr int kStatusClaimable = 1;
    static constexpr int kStatusClaimed = 2;

    static StageReward* create() { return eng::make<StageReward>(); }
    bool init() { return true; }

    virtual int getRewardId() const { return rewardId_; }
    virtual void setRewardId(int value) { rewardId_ = value; }
    virtual int getRewardStatus() const { return rewardStatus_; }
    virtual void setRewardStatus(int value) { rewardStatus_ = value; }
    virtual int getRewardStars() const { return rewardStars_; }
    virtual void setRewardStars(int value) { rewardStars_ = value; }

private:
    int rewardId_ = 0;
    int rewardStatus_ = 0;
    int rewardStars_ = 0;
};
