#include "models/Refine/RefineRewards.h"

#include "engine/core/Log.h"
#include "models/Reward.h"
#include "util/ParseUtil.h"
#include "util/ReadList.h"

bool RefineRewards::read(eng::Text& body, eng::List& into)
{
    if (!readRecordList<Reward>(body, "RefineRewards", into)) return false;
    short unused = 0;
    if (ParseUtil::readShort(body, unused)) return true;
    eng::log("RefineRewards: body ends before the number after the rewards");
    return false;
}
