#include "scenes/DungeonController.h"

#include "View/FriendBoxLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "models/Dungeon/NightmareStage.h"
#include "models/StageModel.h"
#include "util/GameConstants.h"

namespace {
DungeonController* live = nullptr;
}

DungeonController* DungeonController::sharedDungeonController() { return live; }

bool DungeonController::init()
{
    if (!BaseController::init()) return false;
    live = this;
    return true;
}

DungeonController::~DungeonController()
{
    if (live == this) live = nullptr;
}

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

void DungeonController::showFriendBox()
{
    auto* box = eng::LayoutReader().readAs<FriendBoxLayer>("friendBoxLayer.ccbi");
    if (box == nullptr) {
        eng::log("DungeonController: friendBoxLayer.ccbi could not be read; no friend box");
        return;
    }
    add(box, kFriendBoxZ);
    box->playShowAction();
}

void DungeonController::showClearInfo()
{
    StageModel* stages = StageModel::sharedStageModel();
    if (stages->getMonsterCount() != 0 || stages->getIsNewFb()) return;
    if (NightmareStage* stage = stages->getCurNightmareStage()) stage->setStageStatus(kClearedStatus);
    showAlertBox(kAlertInfo20, nullptr);
}
