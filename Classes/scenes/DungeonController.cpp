#include "scenes/DungeonController.h"

#include "View/Dungeon/TMXLayer.h"
#include "View/FriendBoxLayer.h"
#include "View/InformLayer.h"
#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "models/InformModel.h"
#include "models/StageModel.h"
#include "util/AudioUtil.h"

namespace {
DungeonController* live = nullptr;
}

DungeonController* DungeonController::sharedDungeonController()
{
    return live;
}

bool DungeonController::init()
{
    if (!BaseController::init()) return false;
    live = this;
    map_ = TMXLayer::create();
    add(map_, 0, kMapTag);
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->stopAllEffect();
    audio->playBGM("bgm3.m4a");
    audio->resumeBGM();

    // The same rule as the main scene's: the banner comes up when notices
    // wait and the model lets a banner show now.
    if (InformModel::sharedInformModel()->mayShowBanner()) InformLayer::openOn(this);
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
    if (stages->getMonsterCount() == 0 && !stages->getIsNewFb() && map_ != nullptr) map_->showClearInfo();
}
