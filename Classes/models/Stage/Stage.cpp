/*
 * Reads a chapter's progress from a message and completes it with the name and star total from the
 * chapter table. The level and reward lists start empty and are filled by the stage model.
 */
#include "models/Stage/Stage.h"

#include "models/ConfigDataModel.h"
#include "models/Stage/Level.h"
#include "models/Stage/StageData.h"
#include "util/ParseUtil.h"

bool Stage::init()
{
    stageName_ = eng::Text::create();
    levelList_ = eng::List::create();
    rewardList_ = eng::List::create();
    return true;
}

bool Stage::initWithData(eng::Text* body)
{
    int stageId = 0;
    unsigned char status = 0;
    unsigned char newReward = 0;
    int stars = 0;
    if (body == nullptr || !ParseUtil::readInt(*body, stageId) || !ParseUtil::readByte(*body, status) ||
        !ParseUtil::readByte(*body, newReward) || !ParseUtil::readInt(*body, stars)) {
        return false;
    }
    stageId_ = stageId;
    stageStatus_ = status;
    hasNewReward_ = newReward != 0;
    curStageStars_ = stars;
    stageStar_ = Level::starOfStatus(status);
    // Without a table row the progress is still accepted, and the name and star total keep their
    // earlier values.
    if (StageData* row = ConfigDataModel::shareConfigDataModel()->getStageData(stageId)) {
        stageName_ = row->getStageName();
        curStageAllStars_ = row->getAllLevelStar();
    }
    return true;
}
