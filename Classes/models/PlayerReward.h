#pragma once
#include "engine/core/List.h"
#include "engine/core/Object.h"
#include "engine/core/Text.h"

/// The rewards a battle grants one participant. Reference-counted; the
/// battle record owns it.
class PlayerReward : public eng::Object {
public:
    static PlayerReward* create() { return eng::make<PlayerReward>(); }
    bool init();
    /// `str playerId | i16 n | n × reward record`, one Reward appended per
    /// entry. False when the body ends inside it (the rewards read whole
    /// before the cut stay).
    [[nodiscard]] bool initWithData(eng::Text* body);

    virtual eng::Text* getPlayerId() const { return playerId_.get(); }
    virtual void setPlayerId(eng::Text* value) { playerId_ = value; }
    /// Reward records in body order.
    virtual eng::List* getRewardList() const { return rewardList_.get(); }
    virtual void setRewardList(eng::List* value) { rewardList_ = value; }

private:
    eng::Ref<eng::Text> playerId_;
    eng::Ref<eng::List> rewardList_;
};
