/*
 * Reads one participant's rewards; init must run first, because initWithData dereferences the list
 * it creates.
 */
#include "models/PlayerReward.h"

#include "models/Reward.h"
#include "util/ReadList.h"
#include "util/RecordFields.h"

bool PlayerReward::init()
{
    playerId_ = eng::Text::create();
    rewardList_ = eng::List::create();
    return true;
}

bool PlayerReward::initWithData(eng::Text* body)
{
    // No body counts as nothing to read, not as a cut record.
    if (body == nullptr) return true;
    return RecordFields::text(*body, playerId_) && readRecordList<Reward>(*body, "PlayerReward rewards", *rewardList_);
}
