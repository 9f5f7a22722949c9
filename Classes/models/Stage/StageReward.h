#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"
#include "util/ParseUtil.h"

/// One star reward of a chapter: not earned yet, claimable or claimed.
/// Reference-counted; its chapter's reward list holds it.
class StageReward : public eng::Object {
public:
    static constexpr int kStatusNotEarned = 0;
    static constexpr int kStatusClaimable = 1;
    static constexpr int kStatusClaimed = 2;

    static StageReward* create() { return eng::make<StageReward>(); }
    bool init() { return true; }
    /// Reads one reward record (`i32 rewardId | u8 rewardStatus | u8
    /// rewardStars`). False, keeping nothing, when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body)
    {
        int id = 0;
        unsigned char status = 0;
        unsigned char stars = 0;
        if (body == nullptr || !ParseUtil::readInt(*body, id) || !ParseUtil::readByte(*body, status) ||
            !ParseUtil::readByte(*body, stars)) {
            return false;
        }
        rewardId_ = id;
        rewardStatus_ = status;
        rewardStars_ = stars;
        return true;
    }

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
