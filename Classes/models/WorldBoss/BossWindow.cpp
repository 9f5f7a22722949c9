/*
 * Tests whether the boss fight is open by server time and prices a reset by the minutes left.
 */
#include "models/WorldBoss/BossWindow.h"

#include "models/ConfigDataModel.h"
#include "models/ConstantData.h"
#include "models/FriendModel.h"
#include "models/MainGameModel.h"

bool BossWindow::isOpen(long start, long end, long now)
{
    // Both ends count as open.
    return start <= now && now <= end;
}

bool BossWindow::isOpenNow()
{
    FriendModel* friends = FriendModel::sharedFriendModel();
    return isOpen(friends->getBossStartTime(), friends->getBossEndTime(),
                  MainGameModel::sharedMainGameModel()->getServerTime());
}

int BossWindow::startedMinutes(int remainingSeconds)
{
    if (remainingSeconds <= 0) return 0;
    // Rounds up without overflow: at 60 seconds per minute, 60 gives 1 and 61 gives 2.
    return (remainingSeconds - 1) / kSecondsPerMinute + 1;
}

int BossWindow::resetPrice(int remainingSeconds)
{
    ConstantData* row = ConfigDataModel::shareConfigDataModel()->getConstantData(kResetPriceConstant);
    // A missing constant row makes the price 0.
    return startedMinutes(remainingSeconds) * (row != nullptr ? row->getConstantNum() : 0);
}
