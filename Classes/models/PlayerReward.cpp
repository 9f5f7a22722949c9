#include "models/PlayerReward.h"

#include "models/Reward.h"
#include "util/RecordFields.h"

bool PlayerReward::init()
{
    playerId_ = eng::Text::create();
    rewardList_ = eng::List::create();
    return true;
}

bool PlayerReward::initWithData(eng::Text* body)
{
    if (body == nullptr) return true;
    RecordFields::text(*body, playerId_);
    const int n = RecordFields::count(*body);
    // A count beyond the body's end reads no empty records.
    for (int i = 0; i < n && !body->empty(); ++i) {
        Reward* reward = Reward::create();
        reward->initWithData(body);
        rewardList_->push(reward);
    }
    return true;
}
