#pragma once
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// One entry of the reward mailbox. Reference-counted; the friend model's list owns it.
class SocialReward : public eng::Object {
public:
    static SocialReward* create() { return eng::make<SocialReward>(); }
    bool init();
    /// Reads `str rewardId | i32 rewardPic | str rewardName | str rewardDesc`;
    /// the list reader sets type and time. False when the body ends inside it.
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual eng::Text* getRewardId() const { return rewardId_.get(); }
    virtual void setRewardId(eng::Text* value) { rewardId_ = value; }
    virtual int getRewardPic() const { return rewardPic_; }
    virtual void setRewardPic(int value) { rewardPic_ = value; }
    virtual eng::Text* getRewardName() const { return rewardName_.get(); }
    virtual void setRewardName(eng::Text* value) { rewardName_ = value; }
    virtual eng::Text* getRewardDesc() const { return rewardDesc_.get(); }
    virtual void setRewardDesc(eng::Text* value) { rewardDesc_ = value; }
    virtual int getTime() const { return time_; }
    virtual void setTime(int value) { time_ = value; }
    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }

private:
    eng::Ref<eng::Text> rewardId_;
    int rewardPic_ = 0;
    eng::Ref<eng::Text> rewardName_;
    eng::Ref<eng::Text> rewardDesc_;
    int time_ = 0;
    int type_ = 0;
};
