#pragma once
#include "engine/scene/Node.h"
#include "models/Reward.h"

/// A reward icon of the reward screen that knows the reward it shows, so
/// that a tap on it can open that reward's preview: `type` 13 is a card
/// fragment, 14 a reward box, 15 a skill book. Made with type 0 and no
/// reward. Reference-counted; owned by its parent.
class BaseShowNode : public eng::Node {
public:
    static constexpr int kFragment = 13;
    static constexpr int kRewardBox = 14;
    static constexpr int kSkillBook = 15;

    static BaseShowNode* create() { return eng::make<BaseShowNode>(); }
    bool init() { return eng::Node::init(); }

    virtual int getType() const { return type_; }
    virtual void setType(int value) { type_ = value; }
    /// Retained.
    virtual Reward* getRewardData() const { return rewardData_.get(); }
    virtual void setRewardData(Reward* value) { rewardData_ = value; }

private:
    int type_ = 0;
    eng::Ref<Reward> rewardData_;
};
