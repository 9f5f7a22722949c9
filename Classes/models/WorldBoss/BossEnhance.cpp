/*
 * Looks up boss bonus rows by level, taking the role's level from the friend model.
 */
#include "models/WorldBoss/BossEnhance.h"

#include "engine/core/Text.h"
#include "models/BossEnhanceData.h"
#include "models/ConfigDataModel.h"
#include "models/FriendModel.h"

BossEnhanceData* BossEnhance::row(int level)
{
    return ConfigDataModel::shareConfigDataModel()->getBossEnhanceData(level);
}

BossEnhanceData* BossEnhance::nextForRole()
{
    return row(FriendModel::sharedFriendModel()->getBossMyEnhance() + 1);
}

BossEnhanceData* BossEnhance::currentForRole()
{
    return row(FriendModel::sharedFriendModel()->getBossMyEnhance());
}

std::string BossEnhance::percentText(int hundredths)
{
    // Integer division drops the fraction: 1250 reads as "12%", 99 as "0%".
    return eng::formatString("%d%%", hundredths / 100);
}
