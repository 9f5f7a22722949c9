/*
 * Fills a reward record from a server body in one of two layouts. They share fields but not their
 * order, so the caller must pick the reader that fits the list. Neither sets the claimable flag,
 * the event times or the reward text; those come through the setters.
 */
#include "models/Social/ActiveReward.h"

#include "util/RecordFields.h"

bool ActiveReward::init()
{
    // Empty rather than absent: the event and task rows print these texts.
    activeName_ = eng::Text::create();
    desc_ = eng::Text::create();
    desc2_ = eng::Text::create();
    rewardDesc_ = eng::Text::create();
    return true;
}

bool ActiveReward::initWithData(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, trophyId_) && RecordFields::i32(*body, progress_) &&
           RecordFields::flag(*body, isGot_) && RecordFields::text(*body, activeName_) &&
           RecordFields::text(*body, desc_) && RecordFields::i32(*body, pic_) && RecordFields::i32(*body, valueY_) &&
           RecordFields::i32(*body, type_) && RecordFields::text(*body, desc2_);
}

// The picture comes before the name here; progress, goal and type are not touched.
bool ActiveReward::initWithData2(eng::Text* body)
{
    if (body == nullptr) return false;
    return RecordFields::i32(*body, trophyId_) && RecordFields::i32(*body, pic_) &&
           RecordFields::text(*body, activeName_) && RecordFields::text(*body, desc_);
}
