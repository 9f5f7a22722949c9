#include "scenes/DungeonController.h"

#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"

void DungeonController::showBattleReward()
{
    auto* reward = eng::LayoutReader().readAs<BattleRewardLayer>("battleRewardLayer.ccbi");
    if (reward == nullptr) {
        eng::log("DungeonController: battleRewardLayer.ccbi could not be read; no battle reward");
        return;
    }
    add(reward, kBattleRewardZ);
    reward->show4Battle(kBattleRewardKind);
}
