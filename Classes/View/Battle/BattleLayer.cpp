#include "View/Battle/BattleLayer.h"

#include "models/DailyModel.h"

void BattleLayer::onClickAlertOK()
{
    DailyModel::sharedDailyModel()->logoutGame(false);
}
