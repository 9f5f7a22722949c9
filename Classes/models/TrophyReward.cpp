#include "models/TrophyReward.h"

#include "util/ParseUtil.h"

bool TrophyReward::initWithData(eng::Text* body)
{
    if (body == nullptr) {
        return true;
    }
    ParseUtil::readInt(*body, trophyId_);
    unsigned char got = isGot_ ? 1 : 0;
    if (ParseUtil::readByte(*body, got)) {
        isGot_ = got != 0;
    }
    return true;
}

bool TrophyReward::initWithProgress(eng::Text* body)
{
    if (body == nullptr) {
        return true;
    }
    ParseUtil::readInt(*body, type_);
    ParseUtil::readInt(*body, progress_);
    return true;
}

bool TrophyReward::initWithDataNew(eng::Text* body)
{
    if (body != nullptr) {
        ParseUtil::readInt(*body, trophyId_);
        ParseUtil::readInt(*body, progress_);
    }
    isGot_ = false;
    return true;
}
