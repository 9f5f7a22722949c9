#include "scenes/MusouController.h"

#include "View/Stage/BattleRewardLayer.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "util/AudioUtil.h"

namespace {
MusouController* live = nullptr;
}

MusouController* MusouController::sharedMusouController()
{
    return live;
}

bool MusouController::init()
{
    if (!BaseController::init()) return false;
    live = this;
    AudioUtil* audio = AudioUtil::sharedAudioUtil();
    audio->playBGM("bgm1.m4a");
    audio->resumeBGM();
    return true;
}

MusouController::~MusouController()
{
    if (live == this) live = nullptr;
}

void MusouController::showBattleReward()
{
    auto* reward = eng::LayoutReader().readAs<BattleRewardLayer>("battleRewardLayer.ccbi");
    if (reward == nullptr) {
        eng::log("MusouController: battleRewardLayer.ccbi could not be read; no battle reward");
        return;
    }
    add(reward, kBattleRewardZ);
    reward->show4Battle(kBattleRewardKind);
}
