/*
 * Fills a mailbox entry from a server body, starting from empty texts.
 */
#include "models/SocialReward.h"

#include "util/RecordFields.h"

bool SocialReward::init()
{
    rewardId_ = eng::Text::create();
    rewardName_ = eng::Text::create();
    rewardDesc_ = eng::Text::create();
    return true;
}

bool SocialReward::initWithData(eng::Text* body)
{
    // A null body counts as success and leaves the entry as it was.
    if (body == nullptr) {
        return true;
    }
    return RecordFields::text(*body, rewardId_) && RecordFields::i32(*body, rewardPic_) &&
           RecordFields::text(*body, rewardName_) && RecordFields::text(*body, rewardDesc_);
}
